// Small file routines of the console tools. Failures come back as a
// RunFailure (common/failure.h) for main to report.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};

// An open stream that is closed when the handle goes, on every path.
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// Opens the path with the stdio mode text (text mode unless it holds 'b').
// Only regular files (and, for writing, names that do not exist yet or
// character devices such as /dev/null) open; a folder, a FIFO or a socket
// fails as a missing file does. On failure throws "couldn't open %s for %s."
// with status 3.
FileHandle open_file(const char* path, const char* mode);

// True when the path exists (files and folders alike).
bool file_exists(const char* path);

// Reads up to and including the next line feed, at most size - 1 characters,
// and cuts the text at its first line feed. Gives the buffer, or nullptr at
// end of input. A longer line comes back in pieces.
char* read_line_stripped(char* buffer, int size, FILE* stream);

// Closes an output stream; throws "couldn't write %s" and a line feed, with
// status 3, when any of its data could not be written.
void close_checked(FileHandle stream, const char* path);

// Flushes an output stream that stays open (standard output), throwing the
// same way when its data could not be written.
void flush_checked(FILE* stream, const char* name);
