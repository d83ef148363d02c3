// The table of HTML's named character references (common/char_ref_table.cpp,
// written by scripts/gen-char-refs).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

struct NamedCharRef {
  std::string_view name;  // without the '&'; the legacy names also come without the ';'
  std::string_view utf8;  // the characters it stands for, UTF-8 encoded
};

// The length of the longest name, its ';' included.
constexpr std::size_t named_char_ref_longest = 32;

// Every named reference, sorted by byte order of the name.
std::span<const NamedCharRef> named_char_refs();
