// The orphan search: files of the current folder that no scanned file
// mentions.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "linkcheck/refscout_run.h"

// The unlinked patterns, searched in this order.
inline constexpr char unlinked_patterns[][8] = {"*.htm*", "*.jpg", "*.gif", "*.png", "*.exe", "*.zip", "*.dmg"};

// The files of the current folder that one unlinked pattern matches, less
// those whose names no record can hold (the scan has said so of pages).
std::vector<std::string> unlinked_candidates(const char* pattern);

// The line for a candidate that no scanned file mentions.
void write_orphan_line(const RefscoutRun& run, const std::string& candidate);

// Runs the orphan search for every unlinked pattern, reading each scanned
// file once (run.index must be loaded). Under the site rules a record also
// mentions the files its references reach (run.first_reach).
void search_all_unlinked(RefscoutRun& run);
