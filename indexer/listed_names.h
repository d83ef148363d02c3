// The names a check file lists, for exact lookups of index entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Each line of the check file is read the way a 200-byte line buffer reads
// it: pieces of at most 199 characters, each taken as a line of its own,
// ending at a NUL byte as a C string does. ';' starts a comment; a line's
// name is all before its first '='; a line without '=' lists nothing.
class ListedNames {
 public:
  // The table refers into the text it keeps, so it never moves.
  ListedNames() = default;
  ListedNames(const ListedNames&) = delete;
  ListedNames& operator=(const ListedNames&) = delete;

  // Takes the whole text of a check file (line ends as '\n') and indexes
  // the names it lists.
  void assign(std::string text);

  // True when the check file lists exactly this name. A numbers file most
  // often lists the topics in the order the help file has them, so the name
  // listed after the one found last is compared first; only when that is
  // not it does the lookup go to the hash table.
  bool contains(std::string_view name);

 private:
  struct Name {
    uint32_t offset;  // into text_; a check file is at most 256 MB
    uint32_t length;
  };
  std::string_view name_at(size_t index) const {
    return std::string_view(text_.data() + names_[index].offset, names_[index].length);
  }
  void insert(uint32_t index, uint64_t hash);

  // Slots come zeroed from the allocator (fresh pages need no clearing).
  struct FreeSlots {
    void operator()(uint64_t* slots) const { std::free(slots); }
  };

  std::string text_;
  std::vector<Name> names_;  // every non-empty name, in the file's order
  // Open addressing, 8 bytes a slot so that a lookup touches one cache
  // line: the hash's high half beside the name's index + 1; 0 is free. A
  // name listed twice takes two slots; a lookup stops at the first.
  std::unique_ptr<uint64_t[], FreeSlots> slots_;
  size_t mask_ = 0;
  bool has_empty_name_ = false;  // a line beginning with '='
  size_t next_ = 0;              // the name after the one found last
};
