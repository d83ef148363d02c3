#include "indexer/anchor_check.h"

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The names the check file lists, as views into its text, in an
// open-addressing table: read once, looked up once per entry.
struct ListedNames {
  std::string text;                   // the whole check file, line ends as '\n'
  std::vector<std::string_view> slots;  // empty views are free slots
  bool has_empty_name = false;        // a line beginning with '='
  size_t mask = 0;

  static size_t hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

  void insert(std::string_view name) {
    if (name.empty()) {
      has_empty_name = true;
      return;
    }
    for (size_t i = hash(name) & mask;; i = (i + 1) & mask) {
      if (slots[i].empty()) {
        slots[i] = name;
        return;
      }
      if (slots[i] == name) return;
    }
  }

  bool contains(std::string_view name) const {
    if (name.empty()) return has_empty_name;
    for (size_t i = hash(name) & mask;; i = (i + 1) & mask) {
      if (slots[i].empty()) return false;
      if (slots[i] == name) return true;
    }
  }
};

ListedNames listed;

// The report lines not yet written.
std::string report;
constexpr size_t report_block = 1 << 16;

// Each line of the check file is read the way a 200-byte line buffer reads
// it: pieces of at most 199 characters, each taken as a line of its own,
// ending at a NUL byte as a C string does. ';' starts a comment; the name is
// all before the first '='.
template <typename Visit>
void for_each_listed_name(std::string_view text, Visit visit) {
  constexpr size_t piece_limit = 199;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t line_end = text.find('\n', pos);
    size_t piece_end = line_end == std::string_view::npos ? text.size() : line_end + 1;
    if (piece_end - pos > piece_limit) piece_end = pos + piece_limit;
    std::string_view piece = text.substr(pos, piece_end - pos);
    pos = piece_end;
    piece = piece.substr(0, piece.find('\0'));
    if (!piece.empty() && piece[0] == ';') continue;
    size_t equals = piece.find('=');
    if (equals != std::string_view::npos) visit(piece.substr(0, equals));
  }
}

}  // namespace

void load_check_file(const IndexRun& run) {
  char block[1 << 16];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, run.check_file)) > 0) listed.text.append(block, n);

  size_t count = 0;
  for_each_listed_name(listed.text, [&](std::string_view) { ++count; });
  size_t size = 16;
  while (size < 2 * count) size *= 2;
  listed.slots.assign(size, std::string_view());
  listed.mask = size - 1;
  for_each_listed_name(listed.text, [&](std::string_view name) { listed.insert(name); });
}

void check_entry(const IndexRun& run, const IndexEntry& entry) {
  if (listed.contains(entry.text)) return;
  // "\"%s\" not found in \"%s\"\n", gathered into large writes.
  report.push_back('"');
  report.append(entry.text);
  report.append("\" not found in \"");
  report.append(run.settings.check_file_name);
  report.append("\"\n");
  if (report.size() >= report_block) finish_anchor_check();
}

void finish_anchor_check() {
  std::fwrite(report.data(), 1, report.size(), stdout);
  report.clear();
}
