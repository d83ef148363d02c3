#include "linkcheck/reference_file.h"

#include <cstring>
#include <string_view>

#include "common/ascii.h"

char* read_reference_line(char* buffer, FILE* handle) {
  // The next to last character tells a full buffer: fgets leaves it as set
  // when the line is shorter, and puts the line feed there when the line
  // fits exactly.
  char& probe = buffer[record_buffer_size - 2];
  probe = '\0';
  if (!std::fgets(buffer, record_buffer_size, handle)) return nullptr;
  const bool cut = probe != '\0' && probe != '\n';
  if (char* lf = std::strchr(buffer, '\n')) *lf = '\0';
  if (cut) {
    int c;
    do c = std::getc(handle);
    while (c != '\n' && c != EOF);
  }
  return buffer;
}

bool name_fits_record(std::string_view name) { return name.find('\n') == std::string_view::npos; }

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

const char* find_line_suffix(const char* text) {
  // Every " line#<" holds a "#<" five characters in; the first "#<" with
  // " line" before it gives the first " line#<".
  constexpr std::size_t lead = sizeof line_suffix - 3;  // " line"
  for (const char* mark = std::strstr(text, "#<"); mark; mark = std::strstr(mark + 1, "#<")) {
    if (std::size_t(mark - text) >= lead && ascii_equal_nocase(std::string_view(mark - lead, lead), " line"))
      return mark - lead;
  }
  return nullptr;
}

ParsedValue parse_value(const char* text) {
  ParsedValue parsed;
  const char* suffix = find_line_suffix(text);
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
