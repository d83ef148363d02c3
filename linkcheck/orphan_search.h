// The orphan search: files of the current folder that no scanned file
// mentions.
#pragma once

#include <string>
#include <vector>

// The unlinked patterns, searched in this order.
inline constexpr const char* unlinked_patterns[] = {"*.htm*", "*.jpg", "*.gif", "*.png",
                                                    "*.exe",  "*.zip", "*.dmg"};

// Every file that next_match finds for the pattern, in order.
std::vector<std::string> list_candidates(const char* pattern);

// The line for a candidate that no scanned file mentions.
void write_orphan_line(const std::string& candidate);

// Runs the orphan search for every unlinked pattern, reading each scanned
// file once (the reference index must be loaded).
void search_all_unlinked();
