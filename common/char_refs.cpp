#include "common/char_refs.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "common/char_ref_table.h"
#include "common/utf8.h"

namespace {

constexpr char32_t replacement_character = 0xFFFD;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_alnum(char c) { return is_digit(c) || is_alpha(c); }

// The value of a hexadecimal digit, or -1.
int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// What 0x80-0x9F stand for in Windows-1252; 0 where it has no character.
constexpr char16_t windows_1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The character a numeric reference stands for.
char32_t numeric_reference_character(std::uint32_t value) {
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return replacement_character;
  if (value >= 0x80 && value <= 0x9F && windows_1252_high[value - 0x80] != 0)
    return windows_1252_high[value - 0x80];
  return char32_t(value);
}

// A numeric reference at text[0] == '&', text[1] == '#': appends its
// character and gives its length, or gives 0 when it has no digit.
std::size_t read_numeric_reference(std::string_view text, std::string& out) {
  std::size_t pos = 2;
  const bool hex = pos < text.size() && (text[pos] == 'x' || text[pos] == 'X');
  if (hex) ++pos;
  const std::size_t digits_start = pos;
  // Past U+10FFFF the value no longer matters: it stops growing there.
  constexpr std::uint32_t beyond = 0x110000;
  std::uint32_t value = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = hex ? hex_value(text[pos]) : (is_digit(text[pos]) ? text[pos] - '0' : -1);
    if (digit < 0) break;
    value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + std::uint32_t(digit), beyond);
  }
  if (pos == digits_start) return 0;
  if (pos < text.size() && text[pos] == ';') ++pos;
  append_utf8(out, numeric_reference_character(value));
  return pos;
}

// The longest name of the table that `after` (the text after the '&')
// begins with, or nullptr.
const NamedCharRef* longest_named_reference(std::string_view after) {
  // Names are ASCII letters and digits, some ending in ';'.
  std::size_t run = 0;
  while (run < after.size() && run < named_char_ref_longest && is_alnum(after[run])) ++run;
  if (run < after.size() && run < named_char_ref_longest && after[run] == ';') ++run;
  const std::span<const NamedCharRef> table = named_char_refs();
  for (std::size_t length = run; length > 0; --length) {
    const std::string_view candidate = after.substr(0, length);
    const auto found =
        std::lower_bound(table.begin(), table.end(), candidate,
                         [](const NamedCharRef& ref, std::string_view name) { return ref.name < name; });
    if (found != table.end() && found->name == candidate) return &*found;
  }
  return nullptr;
}

// A named reference at text[0] == '&': appends its characters and gives its
// length, or gives 0 when the text there stays as written.
std::size_t read_named_reference(std::string_view text, CharRefContext where, std::string& out) {
  const NamedCharRef* ref = longest_named_reference(text.substr(1));
  if (!ref) return 0;
  const std::size_t length = 1 + ref->name.size();
  if (where == CharRefContext::attribute && ref->name.back() != ';' && length < text.size() &&
      (is_alnum(text[length]) || text[length] == '='))
    return 0;
  out += ref->utf8;
  return length;
}

}  // namespace

std::string decode_char_refs(std::string_view text, CharRefContext where) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t amp = text.find('&', pos);
    if (amp == std::string_view::npos) {
      out.append(text.substr(pos));
      break;
    }
    out.append(text.substr(pos, amp - pos));
    const std::string_view rest = text.substr(amp);
    std::size_t used = 0;
    if (rest.size() > 1 && rest[1] == '#')
      used = read_numeric_reference(rest, out);
    else if (rest.size() > 1 && is_alnum(rest[1]))
      used = read_named_reference(rest, where, out);
    if (used == 0) {
      out += '&';
      used = 1;
    }
    pos = amp + used;
  }
  return out;
}
