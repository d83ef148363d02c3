/*
 * Resolves paths to the spelling stored on disk and remembers the results at several levels. A
 * folder's listing is indexed once, and a resolved path is kept even when nothing was found, so a
 * file added afterwards stays unfound. disk_name and file_exists share the answer about the last
 * reference, while entry_at keeps a map of its own; both routes get their path from find_nocase.
 */
#include "linkcheck/disk_lookup.h"

#include "common/ascii.h"
#include "common/platform.h"

const DiskLookup::FolderIndex& DiskLookup::folder_index(const std::string& folder) {
  auto it = folders_.find(folder);
  if (it != folders_.end()) return it->second;
  FolderIndex index;
  // emplace leaves an existing key alone: of README and Readme, both keyed readme, the one listed
  // first stays.
  for (const std::string& entry : platform_list_entries(folder)) index.emplace(ascii_lowered(entry), entry);
  return folders_.emplace(folder, std::move(index)).first->second;
}

std::string DiskLookup::find_nocase(const std::string& path) {
  auto [known, first_time] = resolved_.find_or_add(path);
  // A count of 0 marks a path that was looked up before without success, so a miss is not searched
  // for twice.
  if (!first_time) return known->count ? found_paths_[known->first] : std::string();
  std::string found = platform_find_nocase(path, [this](const std::string& folder, const std::string& name) {
    const FolderIndex& index = folder_index(folder);
    auto entry = index.find(ascii_lowered(name));
    return entry == index.end() ? std::string() : entry->second;
  });
  // The lookup above may have grown the table: find the slot again.
  StringTableValue* value = resolved_.find_or_add(path).first;
  // The first path found gets {0, 1}, the second {1, 1}: the size before the push is the position
  // of the new element.
  if (!found.empty()) {
    *value = {std::uint32_t(found_paths_.size()), 1};
    found_paths_.push_back(found);
  }
  return found;
}

DiskLookup::RefAnswer& DiskLookup::answer_for(const std::string& ref) {
  // A different reference resets every known flag. The result refers to last_ itself, so the next
  // call with another reference overwrites it.
  if (last_.ref != ref) {
    last_ = RefAnswer{};
    last_.ref = ref;
  }
  return last_;
}

const std::string& DiskLookup::found_for(RefAnswer& answer) {
  if (!answer.found_known) {
    answer.found = find_nocase(answer.ref);
    answer.found_known = true;
  }
  return answer.found;
}

bool DiskLookup::disk_name(const std::string& ref, std::string& stored) {
  RefAnswer& answer = answer_for(ref);
  if (!answer.name_known) {
    answer.has_name = stored_file_name(found_for(answer), answer.stored);
    answer.name_known = true;
  }
  // Without a name the caller's text is left as it was.
  if (answer.has_name) stored = answer.stored;
  return answer.has_name;
}

bool DiskLookup::file_exists(const std::string& ref) {
  RefAnswer& answer = answer_for(ref);
  if (!answer.existence_known) {
    const std::string& found = found_for(answer);
    answer.exists = !found.empty() && platform_exists(found.c_str());
    answer.existence_known = true;
  }
  return answer.exists;
}

const DiskEntry& DiskLookup::entry_at(const std::string& path) {
  auto it = entries_.find(path);
  if (it != entries_.end()) return it->second;
  return entries_.emplace(path, disk_entry_at(find_nocase(path))).first->second;
}

DiskEntry disk_entry_at(const std::string& stored_path) {
  DiskEntry entry;
  if (stored_path.empty() || !platform_exists(stored_path.c_str())) return entry;
  entry.stored = stored_path;
  entry.regular_file = platform_is_regular_file(stored_path.c_str());
  // Whatever exists and is not a regular file counts as a folder.
  entry.folder = !entry.regular_file;
  return entry;
}

std::string final_component(const std::string& path) {
  std::size_t start = path.size();
  while (start > 0 && !platform_is_separator(path[start - 1])) --start;
  // With '/' as separator, "docs/a.htm" is walked back from 10 to 5 and gives "a.htm"; a path
  // ending in a separator gives an empty text.
  return path.substr(start);
}

bool stored_file_name(const std::string& resolved, std::string& stored) {
  if (resolved.empty() || !platform_is_listed_file(resolved.c_str())) return false;
  std::string name = final_component(resolved);
  if (name.empty()) return false;
  stored = std::move(name);
  return true;
}

FileHandle open_scanned_file(const std::string& path, const std::string& found) {
  return FileHandle(platform_fopen(found.empty() ? path.c_str() : found.c_str(), "r"));
}
