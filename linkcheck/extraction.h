// The scan: links, anchors and images of HTML files into the reference file.
#pragma once

#include <cstdio>
#include <string>

// Writes the opening record with the lower-cased current folder.
void write_opening_record(FILE* reference);

// Scans every file that files_matching finds for the pattern, in order; warns
// "no <pattern>" when there is none.
void scan_pattern(const std::string& pattern, FILE* reference);

// Scans one HTML file and writes its file record and link lines to the
// reference file.
void scan_file(const char* path, FILE* reference);
