// The scan: links, anchors and images of HTML files into the reference file.
#pragma once

#include <cstdio>
#include <string>

#include "linkcheck/tokenizer.h"

// How pages are read: by default only double-quoted values of <a href>,
// <a name>, <frame src>, <img src> and <body background> make records.
struct ScanRules {
  bool as_browser = false;  // tags read as a browser reads them (html_scan.h)
  bool keep_case = false;   // file records name the file in its own letter case
};

// The rules of the site rules (-s): both.
inline constexpr ScanRules site_scan_rules = {true, true};

// Writes the opening record with the lower-cased current folder.
void write_opening_record(FILE* reference);

// The value of the file record of a scanned file: its path, lower-cased
// unless the rules keep the case.
std::string file_record_value(const std::string& path, const ScanRules& rules);

// Reads the file that state.input holds to its end and appends its records
// to `out`: the rule, the file record for `path`, then a line for each link,
// anchor and image, as the reference file holds them.
void scan_records(ScanState& state, const std::string& path, const ScanRules& rules, std::string& out);
