#include "linkcheck/disk_lookup.h"

#include <unordered_map>
#include <vector>

#include "common/platform.h"
#include "common/textscan.h"

namespace {

std::string fold(const std::string& text) {
  std::string folded = text;
  for (char& c : folded) c = ascii_lower(c);
  return folded;
}

// One folder's entries: the first entry in sorted order for each folded name.
using FolderIndex = std::unordered_map<std::string, std::string>;

// What the check pass asked about one reference.
struct RefAnswer {
  bool name_known = false;
  bool has_name = false;
  std::string stored;
  bool existence_known = false;
  bool exists = false;
};

struct DiskCache {
  std::unordered_map<std::string, FolderIndex> folders;
  std::unordered_map<std::string, std::string> resolved;  // path -> stored path
  std::unordered_map<std::string, RefAnswer> answers;
  // The check pass asks about the same reference twice in a row (its case,
  // then its existence), so the last answer is kept at hand.
  const std::string* last_ref = nullptr;
  RefAnswer* last_answer = nullptr;
};

DiskCache cache;

const FolderIndex& folder_index(const std::string& folder) {
  auto it = cache.folders.find(folder);
  if (it != cache.folders.end()) return it->second;
  FolderIndex index;
  for (const std::string& entry : platform_list_entries(folder)) index.emplace(fold(entry), entry);
  return cache.folders.emplace(folder, std::move(index)).first->second;
}

std::string resolve(const std::string& path) {
  if (path.empty()) return {};
  if (platform_exists(path.c_str())) return path;

  std::string built;
  std::size_t pos = 0;
  if (path[0] == '/') {
    built = "/";
    pos = 1;
  }
  while (pos <= path.size()) {
    std::size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(pos, slash - pos);
    bool last = slash >= path.size();
    if (!part.empty()) {
      std::string candidate = built + part;
      // The whole path was just found missing; asking again for the same
      // name (a path of one component, say) would only repeat the answer.
      bool exists = candidate != path && platform_exists(candidate.c_str());
      if (part == "." || part == ".." || exists) {
        built = candidate;
      } else {
        const FolderIndex& index = folder_index(built);
        auto it = index.find(fold(part));
        if (it == index.end()) return {};
        built += it->second;
      }
      if (!last) built += '/';
    } else if (!last && !built.empty() && built.back() != '/') {
      built += '/';
    }
    pos = slash + 1;
  }
  return built;
}

}  // namespace

std::string find_nocase_cached(const std::string& path) {
  auto it = cache.resolved.find(path);
  if (it != cache.resolved.end()) return it->second;
  std::string found = resolve(path);
  cache.resolved.emplace(path, found);
  return found;
}

bool stored_file_name(const std::string& resolved, std::string& stored) {
  if (resolved.empty() || !platform_is_regular_file(resolved.c_str())) return false;
  std::size_t slash = resolved.find_last_of('/');
  std::string name = slash == std::string::npos ? resolved : resolved.substr(slash + 1);
  if (name.empty() || name[0] == '.') return false;
  stored = std::move(name);
  return true;
}

namespace {

RefAnswer& answer_for(const std::string& ref) {
  if (cache.last_ref && *cache.last_ref == ref) return *cache.last_answer;
  auto it = cache.answers.try_emplace(ref).first;
  cache.last_ref = &it->first;
  cache.last_answer = &it->second;
  return it->second;
}

}  // namespace

bool cached_disk_name(const std::string& ref, std::string& stored) {
  RefAnswer& answer = answer_for(ref);
  if (!answer.name_known) {
    answer.has_name = stored_file_name(find_nocase_cached(ref), answer.stored);
    answer.name_known = true;
  }
  if (answer.has_name) stored = answer.stored;
  return answer.has_name;
}

bool cached_file_exists(const std::string& ref) {
  RefAnswer& answer = answer_for(ref);
  if (!answer.existence_known) {
    std::string found = find_nocase_cached(ref);
    answer.exists = !found.empty() && platform_exists(found.c_str());
    answer.existence_known = true;
  }
  return answer.exists;
}

FILE* open_scanned_file(const std::string& path, std::string (*resolve_path)(const std::string&)) {
  std::string found = resolve_path(path);
  return platform_fopen(found.empty() ? path.c_str() : found.c_str(), "r");
}

void clear_disk_cache() { cache = DiskCache{}; }
