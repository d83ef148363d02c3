// The two passes over one file and the loop over a file pattern.
#pragma once

#include <cstdio>
#include <string>

#include "groomer/groom_state.h"

// The trim pass: trailing white space and (with -u) blank lines go, line by
// line; replaces the file and sets run.trimmed when something went.
void trim_file(GroomRun& run, const std::string& path);

// The rewrite pass over one file and the replacement of the file.
void groom_file(GroomRun& run, const std::string& path);

// Both passes over every file a pattern matches; "no %s" when none does.
void groom_pattern(GroomRun& run, const std::string& pattern);

// Reads a whole stream into bytes; false on a read error.
bool read_whole_stream(FILE* f, std::string& bytes);

// A new temporary name in the current folder (the file exists, empty).
std::string take_temp_name();

// Writes bytes to a stream and flushes them to the disk; false on error.
bool write_and_flush(FILE* f, const char* data, std::size_t size);
