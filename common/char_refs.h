// HTML's character references ("&amp;", "&eacute;", "&#233;", "&#xE9;")
// decoded in a byte string the way a browser's tokenizer decodes them. The
// bytes around the references pass through unchanged, whatever their
// encoding; each reference becomes the UTF-8 bytes of its characters. No
// locale is involved.
#pragma once

#include <string>
#include <string_view>

// Where the text stands in the page. The two differ only for a legacy name
// written without its ';' ("&amp", "&copy"): in text it is decoded wherever
// it stands ("&notit" gives "¬it"); in an attribute value it is decoded only
// when neither an ASCII letter or digit nor '=' follows it, so that
// "?a=1&copy=2" stays as written.
enum class CharRefContext { text, attribute };

// The text with its character references decoded:
//  - a named reference is the longest name of HTML's table that the text
//    after the '&' begins with (names are case-sensitive); with no such
//    name the '&' and what follows stay as written;
//  - "&#" and decimal digits, or "&#x" ("&#X") and hexadecimal digits, with
//    or without a closing ';' (taken along when present), give that code
//    point; without a digit the text stays as written. U+0000, surrogates
//    and values past U+10FFFF give U+FFFD; 0x80-0x9F give the character of
//    that byte in Windows-1252 where it has one (0x81, 0x8D, 0x8F, 0x90 and
//    0x9D stay as they are).
std::string decode_char_refs(std::string_view text, CharRefContext where);
