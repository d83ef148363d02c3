#include "linkcheck/unlinked_candidates.h"

#include "common/ascii.h"
#include "common/patterns.h"
#include "common/platform.h"
#include "common/wildcard.h"
#include "linkcheck/reference_file.h"

std::vector<std::string> candidates_of_pattern(const char* pattern) {
  std::vector<std::string> matches = files_matching(pattern);
  std::erase_if(matches, [](const std::string& name) { return !name_fits_record(name); });
  return matches;
}

UnlinkedCandidates list_unlinked_candidates() {
  UnlinkedCandidates candidates;
  // The patterns have no folder part: each gives what files_matching would,
  // the current folder's files that it matches, from one listing.
  const std::vector<std::string> files = platform_list_files("");
  for (const char* pattern : unlinked_patterns) {
    std::vector<std::string>& matches = candidates.by_pattern.emplace_back();
    for (const std::string& file : files)
      if (name_fits_record(file) && wildcard_match(pattern, file.c_str())) matches.push_back(file);
    for (const std::string& candidate : matches) {
      std::string name = ascii_lowered(candidate);
      if (candidates.ids.emplace(name, int(candidates.names.size())).second)
        candidates.names.push_back(std::move(name));
    }
  }
  return candidates;
}
