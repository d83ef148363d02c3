#include "linkcheck/unlinked_candidates.h"

#include "common/ascii.h"
#include "common/patterns.h"

UnlinkedCandidates list_unlinked_candidates() {
  UnlinkedCandidates candidates;
  for (const char* pattern : unlinked_patterns) {
    candidates.by_pattern.push_back(files_matching(pattern));
    for (const std::string& candidate : candidates.by_pattern.back()) {
      std::string name = ascii_lowered(candidate);
      if (candidates.ids.emplace(name, int(candidates.names.size())).second)
        candidates.names.push_back(std::move(name));
    }
  }
  return candidates;
}
