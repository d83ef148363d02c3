// ASCII-only case folding and comparison, the only folding the kit does:
// bytes outside A-Z and a-z never change, whatever the locale.
#pragma once

#include <string>
#include <string_view>

inline char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }
inline unsigned char ascii_lower(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}
inline bool ascii_is_upper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool ascii_is_lower(char c) { return c >= 'a' && c <= 'z'; }

// Equal when ASCII case is ignored.
bool ascii_equal_nocase(std::string_view a, std::string_view b);

// text begins / ends with part, ASCII case ignored.
bool ascii_starts_with_nocase(std::string_view text, std::string_view part);
bool ascii_ends_with_nocase(std::string_view text, std::string_view part);

// Case-blind order of names, ties broken by byte order: negative, zero or
// positive as a sorts before, with or after b.
int ascii_compare_nocase(std::string_view a, std::string_view b);

// The text with A-Z turned into a-z.
std::string ascii_lowered(std::string_view text);
void ascii_lower_in_place(std::string& text);

// True when the text holds a lower-case ASCII letter.
bool ascii_has_lower(std::string_view text);
