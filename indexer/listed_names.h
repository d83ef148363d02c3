// The names a check file lists, for exact lookups of index entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// Each line of the check file is read the way a 200-byte line buffer reads
// it: pieces of at most 199 characters, each taken as a line of its own,
// ending at a NUL byte as a C string does. ';' starts a comment; a line's
// name is all before its first '='; a line without '=' lists nothing.
//
// The names are read where they lie, never copied. A numbers file most
// often lists the topics in the order the help file has them, so a lookup
// first compares the name on the line after the one found last, right in
// the text; only a lookup that this does not answer goes to a hash table of
// every name, made at the first such lookup.
class ListedNames {
 public:
  // A check file is at most this long; a longer text gives bad_alloc.
  static constexpr size_t longest_text = size_t(1) << 28;

  // Lookups refer into the text the object keeps or views, so it never moves.
  ListedNames() = default;
  ListedNames(const ListedNames&) = delete;
  ListedNames& operator=(const ListedNames&) = delete;

  // Takes and keeps the whole text of a check file as a text-mode stream
  // reads it (line ends as '\n').
  void assign(std::string text);

  // Views the whole of a check file's bytes as they lie on the disk, with
  // CR LF line ends, and lists the same names as the text a text-mode
  // stream reads from them: a line's CR comes after its '=', so it is never
  // part of a name, and where a piece is cut right before the LF, that LF
  // alone is the next piece and lists nothing. The bytes are not copied and
  // must stay where they are while names are looked up.
  void view_file_bytes(std::string_view bytes);

  // True when the check file lists exactly this name.
  bool contains(std::string_view name);

  // The text the names are read from.
  std::string_view text() const { return text_; }

 private:
  void start(std::string_view text);
  // The end of the piece that begins at pos.
  size_t piece_end(size_t pos) const;
  // True when the piece that begins at pos is a comment or an empty line.
  bool lists_nothing_at(size_t pos) const;
  // The first piece from pos on that is not a comment or an empty line.
  size_t past_comments(size_t pos);
  // True when the piece that begins at pos lists exactly this name, a
  // non-empty one.
  bool is_name_at(size_t pos, std::string_view name) const;
  void build_table();

  // Slots come zeroed from the allocator (fresh pages need no clearing).
  struct FreeSlots {
    void operator()(uint32_t* slots) const { std::free(slots); }
  };

  std::string owned_;      // the text, when it was handed over
  std::string_view text_;  // the text the names are read from

  // Where the piece after the name found last begins: a lookup first asks
  // whether that piece lists the name looked for.
  size_t next_piece_ = 0;

  // Runs of more than long_comment_run comments and empty lines: where each
  // one ends, by where it begins.
  static constexpr size_t long_comment_run = 16;
  std::unordered_map<size_t, size_t> comment_runs_;

  // Open addressing over the names' offsets into text_, 4 bytes a slot: the
  // hash's top four bits above the offset + 1 (28 bits, as the text is at
  // most longest_text); 0 is free. A name listed twice has the slot of its
  // first line only.
  bool indexed_ = false;
  std::unique_ptr<uint32_t[], FreeSlots> slots_;
  size_t mask_ = 0;
  bool has_empty_name_ = false;  // a line beginning with '='
};
