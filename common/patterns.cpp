#include "common/patterns.h"

#include <string>
#include <vector>

#include "common/platform.h"

namespace {

// The one search in progress: its folder prefix as typed and the matches
// still to hand out.
struct Search {
  std::string prefix;
  std::vector<std::string> matches;
  size_t next = 0;
  std::string result;
};

Search search;

}  // namespace

const char* next_match(const char* pattern) {
  if (pattern) {
    std::string p = pattern;
    size_t slash = p.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : p.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    search = Search{};
    search.prefix = folder;
    if (!name.empty()) {
      for (auto& entry : platform_list_files(folder)) {
        if (platform_wildcard_match(name.c_str(), entry.c_str()))
          search.matches.push_back(std::move(entry));
      }
    }
  }
  if (search.next >= search.matches.size()) {
    search.matches.clear();
    search.next = 0;
    return nullptr;
  }
  search.result = search.prefix + search.matches[search.next++];
  return search.result.c_str();
}
