/*
 * Compares and lowercases strings byte by byte through ascii_lower, with the prefix and suffix
 * tests reduced to one equal-length comparison.
 */
#include "common/ascii.h"

bool ascii_equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

bool ascii_starts_with_nocase(std::string_view text, std::string_view part) {
  return text.size() >= part.size() && ascii_equal_nocase(text.substr(0, part.size()), part);
}

bool ascii_ends_with_nocase(std::string_view text, std::string_view part) {
  // The size test comes first because the unsigned subtraction would wrap for a longer part and
  // substr would throw; an empty part matches every text.
  return text.size() >= part.size() && ascii_equal_nocase(text.substr(text.size() - part.size()), part);
}

int ascii_compare_nocase(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = ascii_lower(static_cast<unsigned char>(a[i]));
    const auto y = ascii_lower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // A prefix sorts before the longer string: "Help" before "helper".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Strings equal but for case are ordered by their exact bytes, "Help" before "help", so 0 means
  // identical, unlike a true from ascii_equal_nocase.
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string ascii_lowered(std::string_view text) {
  std::string lowered(text);
  ascii_lower_in_place(lowered);
  return lowered;
}

void ascii_lower_in_place(std::string& text) {
  for (char& c : text) c = ascii_lower(c);
}

bool ascii_has_lower(std::string_view text) {
  for (char c : text)
    if (ascii_is_lower(c)) return true;
  return false;
}
