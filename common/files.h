// Small file routines of the console tools.
#pragma once

#include <cstdio>

// Creates the file empty (or empties it); ends the process with status 3
// when it cannot be opened.
void touch_file(const char* path);

// True when the path exists (files and folders alike).
bool file_exists(const char* path);

// Reads up to and including the next line feed, at most size - 1 characters,
// and cuts the text at its first line feed. Gives the buffer, or nullptr at
// end of input. A longer line comes back in pieces.
char* read_line_stripped(char* buffer, int size, FILE* stream);

// Closes an output stream, ending the process with status 3 and the line
// "couldn't write %s" when any of its data could not be written.
void close_or_die(FILE* stream, const char* path);

// Flushes an output stream that stays open (standard output), ending the
// process the same way when its data could not be written.
void flush_or_die(FILE* stream, const char* name);
