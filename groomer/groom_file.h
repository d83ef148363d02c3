// The two passes over one file and the loop over a file pattern.
#pragma once

#include <cstdio>
#include <string>

#include "groomer/groom_state.h"

// The trim pass: trailing white space and (with -u) blank lines go, line by
// line. Its result is held in the run (run.trimmed) and put in place by
// groom_file, either alone or already rewritten.
void trim_file(GroomRun& run, const std::string& path);

// The rewrite pass over one file and the replacement of the file.
void groom_file(GroomRun& run, const std::string& path);

// Both passes over every file a pattern matches; "no %s" when none does.
void groom_pattern(GroomRun& run, const std::string& pattern);

// Reads the file's bytes into run.source; false when it cannot be read.
bool load_source(GroomRun& run, const std::string& path);

// Puts the trim pass's pending result in place of the file (with its
// backup) and says so.
void commit_trim(GroomRun& run, const std::string& path);

// For a pass that stops the run: puts a pending trim result in place, then
// writes the rewrite output so far to a new temporary file and gives its
// name.
std::string keep_output_for_inspection(GroomState& s);

// A new temporary name in the current folder (the file exists, empty).
std::string take_temp_name();

// Writes bytes to a stream and flushes them to the disk; false on error.
bool write_and_flush(FILE* f, const char* data, std::size_t size);
