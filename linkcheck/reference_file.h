// Reading the reference file back: labels, values and line numbers.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "linkcheck/reference_format.h"

// Lines are read into a buffer of this size, so at most one less character
// of a line comes back at once.
inline constexpr int record_buffer_size = 2000;

// True when a file name can stand in a record: it holds no line feed, which
// would end the record's line.
bool name_fits_record(std::string_view name);

// The warning for a page passed over because its name cannot stand in a
// record, the line feed shown as '?'.
void warn_skipped_name(const std::string& path);

enum class RecordLabel : unsigned char { None, Cwd, Name, Ref, Mark, Image, Base };

// The label of a line: its first seven characters compared without regard to
// ASCII case with the labels of reference_format.h.
RecordLabel record_label_of(const char* line);

// The first " line#<" in the text, ASCII case ignored (find_text_nocase's
// answer, found by way of its "#<"), or nullptr.
const char* find_line_suffix(const char* text);

struct ParsedValue {
  std::string value;
  int line = 0;
};

// The value of a record (the text after its label): it ends before the first
// " line#<" (ASCII case ignored), and the digits after that give the line
// number; without " line#<" the whole text is the value and the line is 0.
ParsedValue parse_value(const char* text);
