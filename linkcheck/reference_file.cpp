#include "linkcheck/reference_file.h"

#include <algorithm>
#include <cstring>
#include <string_view>

static_assert(cwd_label[0] == 'c' && name_label[0] == 'n' && ref_label[0] == 'r' && mark_label[0] == 'm' &&
              image_label[0] == 'i' && base_label[0] == 'b');

#include "common/ascii.h"
#include "common/messages.h"

bool name_fits_record(std::string_view name) { return name.find('\n') == std::string_view::npos; }

void warn_skipped_name(const std::string& path) {
  std::string shown = path;
  std::replace(shown.begin(), shown.end(), '\n', '?');
  warn("skipped %s: a line feed in its name", shown.c_str());
}

RecordLabel record_label_of(const char* line) {
  // A shorter line cannot hold a label; no more than its label is compared.
  // The labels begin with different letters, so the first one tells which
  // label the line may hold.
  const std::string_view start(line, strnlen(line, label_width));
  if (start.empty()) return RecordLabel::None;
  switch (ascii_lower(static_cast<unsigned char>(start[0]))) {
    case 'c': return ascii_starts_with_nocase(start, cwd_label) ? RecordLabel::Cwd : RecordLabel::None;
    case 'n': return ascii_starts_with_nocase(start, name_label) ? RecordLabel::Name : RecordLabel::None;
    case 'r': return ascii_starts_with_nocase(start, ref_label) ? RecordLabel::Ref : RecordLabel::None;
    case 'm': return ascii_starts_with_nocase(start, mark_label) ? RecordLabel::Mark : RecordLabel::None;
    case 'i': return ascii_starts_with_nocase(start, image_label) ? RecordLabel::Image : RecordLabel::None;
    case 'b': return ascii_starts_with_nocase(start, base_label) ? RecordLabel::Base : RecordLabel::None;
    default: return RecordLabel::None;
  }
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
