// Names as a reader sees them (-r): the text of a heading, an anchor's name
// as the browser knows it, and the way back from a topic text to an anchor.
// Every text they give is UTF-8.
#pragma once

#include <string>
#include <string_view>

// The text a reader sees in a heading's source text (the text between its
// tags, as the scan hands it over): what is left of markup (a tag too long
// for the scan) is dropped, character references are decoded, a source that
// is not UTF-8 is read as Windows-1252, control characters are dropped, and
// every run of white space and no-break spaces becomes one blank, with none
// at either end. A pilcrow at the end, the mark of the link that a page
// puts beside its headings, is dropped as well.
std::string readable_text(std::string_view source);

// An attribute's value as the browser knows it: character references
// decoded by the rules of attribute values; a value that is not UTF-8 is
// read as Windows-1252.
std::string attribute_as_browser_knows(std::string_view value);

// Bytes that are not UTF-8, read as Windows-1252 and written as UTF-8.
std::string windows1252_to_utf8(std::string_view bytes);

// The anchor that a reader of the index file goes to from a topic text:
// the text without the characters of code 32 or less at either end, every
// blank turned into an underscore.
std::string anchor_of_topic_text(std::string_view text);
