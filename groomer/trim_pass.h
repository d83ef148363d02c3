// The trim pass: trailing white space and (with -u) blank lines go, line by
// line.
#pragma once

#include <string>
#include <string_view>

#include "groomer/groom_run.h"

// The trim pass's work on a whole text. Lines end at each line feed (a
// carriage return before it belongs to the line end) and at the end of the
// text. With remove_empty_lines a line of nothing but bytes 1 to 32 goes;
// every other line loses its trailing white space (space, tab, carriage
// return, vertical tab, form feed), never its first character, and is
// written to out followed by line_end, the last line too. The content of
// pre, script, style and textarea elements (verbatim_text.h) is left as it
// is: its blank lines and the white space at the ends of its lines stay,
// and its line ends (and the end of a text that ends inside one) are copied
// as they are. Gives true when a line went or lost a character; line ends
// alone are no change.
bool trim_text(const std::string& text, bool remove_empty_lines, std::string_view line_end, std::string& out);

// The trim pass over the page held in buffers.text, whose lines end with
// line_end. A result that differs takes the text's place (and is what the
// rewrite pass reads and what replaces the page should the rewrite change
// nothing); gives false when nothing was trimmed, the result then left in
// buffers.spare.
bool trim_page_text(PageBuffers& buffers, bool remove_empty_lines, std::string_view line_end);
