/*
 * Splits a pattern where its file name starts, then filters that folder's listing by wildcard,
 * keeping the listing's order.
 */
#include "common/patterns.h"

#include "common/platform.h"
#include "common/wildcard.h"

std::vector<std::string> files_matching(const std::string& pattern) {
  const std::size_t name_start = platform_name_start(pattern);
  const std::string folder = pattern.substr(0, name_start);
  const std::string name = pattern.substr(name_start);
  std::vector<std::string> matches;
  // A pattern such as "docs/" has no name part, so it gives nothing without listing the folder.
  if (name.empty()) return matches;
  for (const std::string& entry : platform_list_files(folder))
    if (wildcard_match(name.c_str(), entry.c_str())) matches.push_back(folder + entry);
  return matches;
}
