// The names a check file lists, for exact lookups of index entries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Each line of the check file is read the way a 200-byte line buffer reads
// it: pieces of at most 199 characters, each taken as a line of its own,
// ending at a NUL byte as a C string does. ';' starts a comment; a line's
// name is all before its first '='; a line without '=' lists nothing.
class ListedNames {
 public:
  // The table holds views into the text it keeps, so it never moves.
  ListedNames() = default;
  ListedNames(const ListedNames&) = delete;
  ListedNames& operator=(const ListedNames&) = delete;

  // Takes the whole text of a check file (line ends as '\n') and indexes
  // the names it lists.
  void assign(std::string text);

  // True when the check file lists exactly this name.
  bool contains(std::string_view name) const;

 private:
  void insert(std::string_view name);

  // The names are views into text, in an open-addressing table: read once,
  // looked up once per entry.
  std::string text_;
  std::vector<std::string_view> slots_;  // empty views are free slots
  bool has_empty_name_ = false;          // a line beginning with '='
  size_t mask_ = 0;
};
