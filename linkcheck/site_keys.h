// One name for each file of a site: the folder part of a path replaced by
// the folder's physical path (symbolic links followed), so that a page
// reached through a linked folder, or a site root named through a link,
// is the page its file record names.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

// The physical path of a folder ("" is the current folder), symbolic links
// followed, without a trailing separator except for the root; a folder that
// does not exist keeps the part of its path that does not.
std::string physical_folder(const std::string& folder);

// The key of a path (absolute, normalized); a folder that does not exist
// keeps the part of its path that does not.
std::string physical_key(std::string_view path);

// physical_key with each folder's physical path, and each path's key,
// remembered.
class PhysicalKeys {
 public:
  const std::string& key(const std::string& path);

 private:
  std::unordered_map<std::string, std::string> folders_;  // folder -> physical path
  std::unordered_map<std::string, std::string> keys_;     // path -> key
};
