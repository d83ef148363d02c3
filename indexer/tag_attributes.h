// Reading the attributes of one tag: the name of a named anchor by the
// scanner's own rule, and the anchors that an id attribute names as HTML
// writes them.
#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "common/ascii.h"
#include "common/textscan.h"

// True when the tag (from its '<' to its '>', `length` bytes; its text ends
// at a NUL as a C string does) opens the element `name` (lower case, ASCII
// case ignored in the tag): the name is followed by a blank, '/' or '>'.
bool tag_opens_element(const char* tag, std::size_t length, std::string_view name);

// The value of the tag's first id attribute (ASCII case ignored in the
// attribute's name) when it is written in double quotes; false when the
// tag has no id, or its first one is written otherwise. Other attributes'
// values, quoted or not, are passed over whole.
bool find_id_value(const char* tag, std::size_t length, std::string_view& value);

// What an anchor tag names, by three plain searches in the tag's text (which
// ends at a NUL): the first "name" (ASCII case ignored) wherever it stands,
// the first '=' after it, the first double quote after that. The name runs
// from there to the next double quote.
enum class AnchorName {
  none,          // one of the three searches found nothing
  unterminated,  // no double quote closes the name
  found,
};
inline AnchorName find_anchor_name(const char* tag, std::string_view& name) {
  // Most anchors begin "<a name": then that is the first "name" in the tag,
  // as no earlier place can start one.
  const char* found = tag + 3;
  if (ascii_lower(tag[1]) != 'a' || tag[2] != ' ' || ascii_lower(found[0]) != 'n' ||
      ascii_lower(found[1]) != 'a' || ascii_lower(found[2]) != 'm' || ascii_lower(found[3]) != 'e')
    found = find_text_nocase(tag, "name");
  if (!found) return AnchorName::none;
  const char* equals = std::strchr(found, '=');
  if (!equals) return AnchorName::none;
  const char* quote = std::strchr(equals, '"');
  if (!quote) return AnchorName::none;
  const char* text = quote + 1;
  const char* end = std::strchr(text, '"');
  if (!end) {
    name = std::string_view(text, std::strlen(text));
    return AnchorName::unterminated;
  }
  name = std::string_view(text, std::size_t(end - text));
  return AnchorName::found;
}

// True when the tag (as for tag_opens_element) opens an element with one of
// these names, or closes one when `or_closes`.
bool tag_is_element(const char* tag, std::size_t length, std::initializer_list<std::string_view> names,
                    bool or_closes);
