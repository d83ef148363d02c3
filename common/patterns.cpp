#include "common/patterns.h"

#include "common/platform.h"

std::vector<std::string> files_matching(const std::string& pattern) {
  std::size_t name_start = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (platform_is_separator(pattern[i])) name_start = i + 1;
  const std::string folder = pattern.substr(0, name_start);
  const std::string name = pattern.substr(name_start);
  std::vector<std::string> matches;
  if (name.empty()) return matches;
  for (const std::string& entry : platform_list_files(folder))
    if (platform_wildcard_match(name.c_str(), entry.c_str())) matches.push_back(folder + entry);
  return matches;
}
