// Straightforward readers and scanners that the tests and the oracle use to
// check the product's indexed stages and its scan on worker threads against.
#pragma once

#include <cstdio>
#include <string>

#include "linkcheck/extraction.h"
#include "linkcheck/reference_file.h"

// Reads one line of the reference file into `buffer` (record_buffer_size
// characters) without its line feed. A longer line keeps its first
// record_buffer_size - 1 characters and the rest of it is passed over, so
// the tail of a long value never reads as a line of its own. Null at the
// end of the file.
char* read_reference_line(char* buffer, FILE* handle);

// Scans one HTML file and writes its file record and link lines to the
// reference file.
void scan_file(const char* path, FILE* reference, const ScanRules& rules = {});

// Scans every file that files_matching finds for the pattern, in order; warns
// "no <pattern>" when there is none.
void scan_pattern(const std::string& pattern, FILE* reference, const ScanRules& rules = {});
