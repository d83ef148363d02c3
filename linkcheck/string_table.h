// A table from short texts to a pair of numbers, kept compact: one slot of
// 32 bytes per text, the text itself in the slot when it is short (as
// nearly every link, path and mark of a site is), so that a lookup touches
// one cache line of the table, however many texts it holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct StringTableValue {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

class StringTable {
 public:
  // The value for `key`, and whether the key was new (its value then {0, 0},
  // for the caller to fill). The reference stays good until the next call.
  std::pair<StringTableValue*, bool> find_or_add(std::string_view key);

  // The value for `key`, or null when the table does not hold it.
  const StringTableValue* find(std::string_view key) const;

  std::size_t size() const { return size_; }

 private:
  static constexpr std::size_t inline_size = 19;
  static constexpr std::uint8_t empty = 0;
  static constexpr std::uint8_t long_key = 0xff;
  struct Slot {
    std::uint32_t hash = 0;       // low bits of the key's hash
    std::uint8_t tag = empty;     // empty, long_key, or 1 + the length of a key kept in `text`
    char text[inline_size] = {};  // a key of at most inline_size bytes, or a long key's place in long_keys_
    StringTableValue value;
  };
  static_assert(sizeof(Slot) == 32);

  bool holds(const Slot& slot, std::uint32_t hash, std::string_view key) const;
  void place(Slot& slot, std::uint32_t hash, std::string_view key);
  void grow();

  // A slot's place is given by the low bits of its hash, so that growing
  // moves slots without reading their keys again.
  std::vector<Slot> slots_;             // a power of two of them, at most half used
  std::vector<std::string> long_keys_;  // the keys longer than inline_size, in the order added
  std::size_t size_ = 0;
};
