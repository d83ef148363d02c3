// Encoding characters as UTF-8, and reading UTF-8 back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Appends the UTF-8 bytes of a code point (at most U+10FFFF; surrogates are
// encoded as any other value, so callers that must not write them replace
// them first).
void append_utf8(std::string& out, char32_t c);

// True when the bytes are UTF-8: no stray continuation byte, no sequence
// cut short, no overlong form, no surrogate, nothing past U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// The code point of the UTF-8 sequence at pos, moving pos past it; a byte
// that begins no valid sequence gives U+FFFD and moves pos by one.
char32_t next_code_point(std::string_view text, std::size_t& pos);
