// The files that the orphan search looks for: those of the current folder,
// and under the site rules of every folder the file patterns name.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// The unlinked patterns, searched in this order; none has a folder part.
inline constexpr char unlinked_patterns[][8] = {"*.htm*", "*.jpg", "*.gif", "*.png",
                                                "*.exe",  "*.zip", "*.dmg"};

struct UnlinkedCandidates {
  // For each unlinked pattern, the files it matches in each folder, folder
  // by folder: the folder as written, then the name as stored.
  std::vector<std::vector<std::string>> by_pattern;
  std::vector<std::string> names;            // their distinct ASCII-folded file names, first seen first
  std::unordered_map<std::string, int> ids;  // folded file name -> its index in names
};

// The folders whose files the orphan search lists: the current folder ("")
// and, when `every_pattern_folder`, the folder part of each file pattern as
// written, each folder once however it is spelt, in the order met.
std::vector<std::string> unlinked_folders(const std::vector<std::string>& patterns,
                                          bool every_pattern_folder);

// Lists the candidates of every unlinked pattern in the folders, as they
// hold them now. Names that no record can hold are left out (the scan says
// so of pages).
UnlinkedCandidates list_unlinked_candidates(const std::vector<std::string>& folders);

// The index in names of a candidate's file name.
int candidate_name_id(const UnlinkedCandidates& candidates, const std::string& candidate);
