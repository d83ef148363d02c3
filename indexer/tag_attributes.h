// Reading the attributes of one tag as HTML writes them, for the anchors
// that an id attribute names.
#pragma once

#include <cstddef>
#include <string_view>

// True when the tag (from its '<' to its '>', `length` bytes; its text ends
// at a NUL as a C string does) opens the element `name` (lower case, ASCII
// case ignored in the tag): the name is followed by a blank, '/' or '>'.
bool tag_opens_element(const char* tag, std::size_t length, std::string_view name);

// The value of the tag's first id attribute (ASCII case ignored in the
// attribute's name) when it is written in double quotes; false when the
// tag has no id, or its first one is written otherwise. Other attributes'
// values, quoted or not, are passed over whole.
bool find_id_value(const char* tag, std::size_t length, std::string_view& value);
