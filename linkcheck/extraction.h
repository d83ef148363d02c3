// The scan: links, anchors and images of HTML files into the reference file.
#pragma once

#include <cstdio>

// Writes the opening record with the lower-cased current folder.
void write_opening_record(FILE* reference);

// Scans every file that next_match finds for the pattern, in order; says
// "no <pattern>" when there is none.
void scan_pattern(const char* pattern);

// Scans one HTML file and writes its file record and link lines to
// run.reference_out.
void scan_file(const char* path);
