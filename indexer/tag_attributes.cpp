#include "indexer/tag_attributes.h"

#include <cstring>

#include "common/ascii.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::size_t text_length(const char* tag, std::size_t length) {
  const void* nul = std::memchr(tag, '\0', length);
  return nul ? std::size_t(static_cast<const char*>(nul) - tag) : length;
}

}  // namespace

bool tag_opens_element(const char* tag, std::size_t length, std::string_view name) {
  // The text ends at a NUL, but one among the bytes compared here fails the
  // comparison anyway, so the text's length need not be looked for.
  if (length < name.size() + 2 || tag[0] != '<') return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (ascii_lower(tag[1 + i]) != ascii_lower(name[i])) return false;
  char after = tag[1 + name.size()];
  return is_blank(after) || after == '/' || after == '>';
}

bool find_id_value(const char* tag, std::size_t length, std::string_view& value) {
  if (length < 7) return false;  // shorter than < id="">, most often a bare <h1>
  const std::size_t end = text_length(tag, length);
  std::size_t i = 1;
  while (i < end && !is_blank(tag[i]) && tag[i] != '>') ++i;  // the element's name
  for (;;) {
    while (i < end && (is_blank(tag[i]) || tag[i] == '/')) ++i;
    if (i >= end || tag[i] == '>') return false;
    const std::size_t name_start = i;
    while (i < end && !is_blank(tag[i]) && tag[i] != '=' && tag[i] != '>') ++i;
    const bool is_id = ascii_equal_nocase(std::string_view(tag + name_start, i - name_start), "id");
    while (i < end && is_blank(tag[i])) ++i;
    if (i >= end || tag[i] != '=') {
      if (is_id) return false;  // an id without a value
      continue;
    }
    ++i;
    while (i < end && is_blank(tag[i])) ++i;
    if (i < end && (tag[i] == '"' || tag[i] == '\'')) {
      const char quote = tag[i];
      const char* close = static_cast<const char*>(std::memchr(tag + i + 1, quote, end - i - 1));
      if (!close) return false;  // the tag ends inside the value
      if (is_id) {
        if (quote != '"') return false;
        value = std::string_view(tag + i + 1, std::size_t(close - tag) - i - 1);
        return true;
      }
      i = std::size_t(close - tag) + 1;
    } else {
      if (is_id) return false;  // an unquoted id
      while (i < end && !is_blank(tag[i]) && tag[i] != '>') ++i;
    }
  }
}

bool tag_is_element(const char* tag, std::size_t length, std::initializer_list<std::string_view> names,
                    bool or_closes) {
  if (length < 3 || tag[0] != '<') return false;
  std::size_t at = 1;  // where the element's name begins
  if (tag[1] == '/') {
    if (!or_closes) return false;
    at = 2;
  }
  for (std::string_view name : names) {
    if (length < at + name.size() + 1) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) same = ascii_lower(tag[at + i]) == name[i];
    const char after = tag[at + name.size()];
    if (same && (is_blank(after) || after == '/' || after == '>')) return true;
  }
  return false;
}
