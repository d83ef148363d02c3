/*
 * Gives a file one key however its folder was reached, by resolving the folder part on disk and
 * putting the last component back unchanged. PhysicalKeys does the same as physical_key but
 * remembers the results, so a folder is resolved once for all its files.
 */
#include "linkcheck/site_keys.h"

#include <filesystem>
#include <system_error>

#include "common/platform.h"
#include "linkcheck/site_paths.h"

std::string physical_folder(const std::string& folder) {
  std::error_code error;
  std::filesystem::path physical = std::filesystem::weakly_canonical(folder.empty() ? "." : folder, error);
  if (error) return folder;
  std::string text = physical.string();
  while (text.size() > 1 && platform_is_separator(text.back())) text.pop_back();
  return text;
}

namespace {

std::string folder_without_separator(std::string_view path) {
  std::string_view folder = folder_part(path);
  // "/a/b.htm" gives "/a", but "/b.htm" keeps "/", which is the root itself.
  if (folder.size() > 1) folder.remove_suffix(1);
  return std::string(folder);
}

std::string joined(const std::string& folder, std::string_view name) {
  std::string key = folder;
  if (key.empty() || !platform_is_separator(key.back())) key += platform_separator;
  key += name;
  return key;
}

}  // namespace

std::string physical_key(std::string_view path) {
  return joined(physical_folder(folder_without_separator(path)), path.substr(folder_part(path).size()));
}

// Remembered answers are never refreshed, so a link changed during the run goes unnoticed. The
// returned reference stays valid as the map grows, because unordered_map does not move its
// elements.
const std::string& PhysicalKeys::key(const std::string& path) {
  auto known = keys_.find(path);
  if (known != keys_.end()) return known->second;
  std::string folder = folder_without_separator(path);
  auto it = folders_.find(folder);
  if (it == folders_.end()) it = folders_.emplace(folder, physical_folder(folder)).first;
  return keys_.emplace(path, joined(it->second, std::string_view(path).substr(folder_part(path).size())))
      .first->second;
}
