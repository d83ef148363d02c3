// Fuzzes the anchor check's reading of a check file against the plain rule:
// the file is read in pieces of at most 199 characters, each piece a line
// that ends at its first NUL; ';' starts a comment; a line's name is all
// before its first '='. Every name the rule lists must be found, and a few
// names it does not list must not be.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "indexer/listed_names.h"

namespace {

std::set<std::string> names_by_the_rule(std::string_view text) {
  std::set<std::string> names;
  size_t pos = 0;
  while (pos < text.size()) {
    // One read of a 200-byte line buffer: up to a line feed, at most 199.
    size_t end = pos;
    while (end < text.size() && end - pos < 199 && text[end] != '\n') ++end;
    const bool ended_by_line_feed = end < text.size() && text[end] == '\n' && end - pos < 199;
    std::string_view piece = text.substr(pos, end - pos);
    pos = ended_by_line_feed ? end + 1 : end;
    piece = piece.substr(0, piece.find('\0'));
    if (!piece.empty() && piece[0] == ';') continue;
    const size_t equals = piece.find('=');
    if (equals == std::string_view::npos) continue;
    names.insert(std::string(piece.substr(0, equals)));
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::set<std::string> expected = names_by_the_rule(text);
  ListedNames listed;
  listed.assign(text);
  for (const std::string& name : expected)
    if (!listed.contains(name)) std::abort();
  // Names the file does not list: each listed name with one more byte.
  for (const std::string& name : expected) {
    const std::string longer = name + "\x01";
    if (!expected.count(longer) && listed.contains(longer)) std::abort();
  }
  // The same bytes viewed where they lie, as a mapped check file is: the
  // same names, looked up in the file's order and then each once more.
  ListedNames viewed;
  viewed.view_file_bytes(text);
  for (int round = 0; round < 2; ++round) {
    for (const std::string& name : expected)
      if (!viewed.contains(name)) std::abort();
    for (const std::string& name : expected) {
      const std::string longer = name + "\x01";
      if (!expected.count(longer) && viewed.contains(longer)) std::abort();
      if (!name.empty() && !expected.count(name.substr(1)) && viewed.contains(name.substr(1))) std::abort();
    }
  }
  return 0;
}
