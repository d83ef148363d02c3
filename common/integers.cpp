/*
 * Two digit-by-digit readers that bound the value as it grows: one clamps, the other refuses.
 */
#include "common/integers.h"

#include <climits>

namespace {

bool is_c_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

int parse_int_saturating(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_c_space(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // One past INT_MAX is also the size of INT_MIN, so "-2147483648" comes out exact, while a
    // further digit still fits long long.
    if (value > INT_MAX) value = INT_MAX + 1LL;  // saturate, and stay there
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<int>(value);
}

std::optional<long long> parse_whole_decimal(std::string_view text, long long max) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    // Tested before multiplying, so value cannot overflow: with max 255 and value 25, digit 5
    // passes but 6 is refused, as 25 > 24.
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}
