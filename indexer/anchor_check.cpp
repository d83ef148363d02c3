#include "indexer/anchor_check.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

// Every name the check file lists. The file is read the way a fresh pass
// over it per entry would read it: pieces of at most 199 characters, each a
// line of its own; ';' starts a comment; the name is all before the first '='.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
std::unordered_set<std::string, NameHash, std::equal_to<>> listed_names;

}  // namespace

void load_check_file(const IndexRun& run) {
  char piece[200];
  while (std::fgets(piece, sizeof piece, run.check_file)) {
    if (piece[0] == ';') continue;
    const char* equals = std::strchr(piece, '=');
    if (!equals) continue;
    listed_names.emplace(piece, size_t(equals - piece));
  }
}

void check_entry(const IndexRun& run, const IndexEntry& entry) {
  if (listed_names.find(std::string_view(entry.text)) != listed_names.end()) return;
  // "\"%s\" not found in \"%s\"\n", in one write.
  static std::string line;
  line.assign(1, '"').append(entry.text).append("\" not found in \"");
  line.append(run.settings.check_file_name).append("\"\n");
  std::fwrite(line.data(), 1, line.size(), stdout);
}
