// Encoding characters as UTF-8.
#pragma once

#include <string>

// Appends the UTF-8 bytes of a code point (at most U+10FFFF; surrogates are
// encoded as any other value, so callers that must not write them replace
// them first).
void append_utf8(std::string& out, char32_t c);
