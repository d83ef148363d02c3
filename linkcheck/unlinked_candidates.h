// The files of the current folder that the orphan search looks for.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// The unlinked patterns, searched in this order; none has a folder part.
inline constexpr char unlinked_patterns[][8] = {"*.htm*", "*.jpg", "*.gif", "*.png",
                                                "*.exe",  "*.zip", "*.dmg"};

struct UnlinkedCandidates {
  std::vector<std::vector<std::string>> by_pattern;  // files_matching of each unlinked pattern
  std::vector<std::string> names;                    // their distinct ASCII-folded names, first seen first
  std::unordered_map<std::string, int> ids;          // folded name -> its index in names
};

// Lists the candidates of every unlinked pattern, as the folder holds them now.
// Names that no record can hold are left out (the scan says so of pages).
UnlinkedCandidates list_unlinked_candidates();

// The candidates of one unlinked pattern, listed by files_matching.
std::vector<std::string> candidates_of_pattern(const char* pattern);
