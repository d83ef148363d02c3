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
// written to out followed by line_end, the last line too. Gives true when a
// line went or lost a character; line ends alone are no change.
bool trim_text(const std::string& text, bool remove_empty_lines, std::string_view line_end, std::string& out);

// The trim pass over the file held in run.source (its line end in
// run.line_end). A result that differs takes source's place, with
// run.trimmed set; groom_file puts it in place, alone or rewritten. Gives
// false when nothing was trimmed, the result then left in run.spare.
bool trim_loaded(GroomRun& run);

// Loads the file and runs the trim pass over it (not with -d or -t-). With
// -k an unchanged result is written to a temporary file that stays. A file
// that cannot be opened or read ends the run ("couldn't open %s for r.",
// status 3).
void trim_file(GroomRun& run, const std::string& path);
