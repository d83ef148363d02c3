#include "indexer/anchor_check.h"

#include <cstring>
#include <string>
#include <unordered_set>

namespace {

// Every name the check file lists. The file is read the way a fresh pass
// over it per entry would read it: pieces of at most 199 characters, each a
// line of its own; ';' starts a comment; the name is all before the first '='.
std::unordered_set<std::string> listed_names;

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
  if (listed_names.count(entry.text)) return;
  std::printf("\"%s\" not found in \"%s\"\n", entry.text, run.settings.check_file_name.c_str());
}
