#include "linkcheck/reference_file.h"

#include <cstring>
#include <string_view>

#include "common/ascii.h"
#include "common/textscan.h"

RecordLabel record_label_of(const char* line) {
  // A shorter line cannot hold a label; no more than its label is compared.
  const std::string_view start(line, strnlen(line, label_width));
  if (ascii_starts_with_nocase(start, cwd_label)) return RecordLabel::Cwd;
  if (ascii_starts_with_nocase(start, name_label)) return RecordLabel::Name;
  if (ascii_starts_with_nocase(start, ref_label)) return RecordLabel::Ref;
  if (ascii_starts_with_nocase(start, mark_label)) return RecordLabel::Mark;
  if (ascii_starts_with_nocase(start, image_label)) return RecordLabel::Image;
  return RecordLabel::None;
}

ParsedValue parse_value(const char* text) {
  ParsedValue parsed;
  const char* suffix = find_text_nocase(text, line_suffix);
  if (!suffix) {
    parsed.value = text;
    return parsed;
  }
  parsed.value.assign(text, suffix);
  // Digits up to the first non-digit; the count wraps like the unsigned
  // number it was written from.
  unsigned number = 0;
  for (const char* p = suffix + std::strlen(line_suffix); *p >= '0' && *p <= '9'; ++p)
    number = number * 10u + unsigned(*p - '0');
  parsed.line = static_cast<int>(number);
  return parsed;
}
