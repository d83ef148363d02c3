#include "linkcheck/reference_file.h"

#include "common/files.h"
#include "common/textscan.h"

namespace {

bool label_matches(const char* line, const char* label) {
  for (int i = 0; i < label_width; ++i)
    if (line[i] == '\0' || ascii_lower(line[i]) != label[i]) return false;
  return true;
}

}  // namespace

RecordLabel record_label_of(const char* line) {
  static const struct {
    const char* text;
    RecordLabel label;
  } labels[] = {
      {"cwd:   ", RecordLabel::Cwd},   {"name:  ", RecordLabel::Name},
      {"ref:   ", RecordLabel::Ref},   {"mark:  ", RecordLabel::Mark},
      {"image: ", RecordLabel::Image},
  };
  for (const auto& l : labels)
    if (label_matches(line, l.text)) return l.label;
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
  for (const char* p = suffix + 7; *p >= '0' && *p <= '9'; ++p) number = number * 10u + unsigned(*p - '0');
  parsed.line = static_cast<int>(number);
  return parsed;
}

bool read_record_line(FILE* handle, char* buffer) {
  if (!read_line_stripped(buffer, record_buffer_size, handle)) return false;
  if (char* suffix = find_text_nocase(buffer, line_suffix)) *suffix = '\0';
  return true;
}
