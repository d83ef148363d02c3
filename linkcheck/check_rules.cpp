#include "linkcheck/check_rules.h"

#include <cstdarg>
#include <cstdio>

#include "common/textscan.h"
#include "linkcheck/reference_file.h"
#include "linkcheck/run_settings.h"

CheckPosition check_position;

namespace {

bool starts_with_nocase(const std::string& text, const char* prefix) {
  for (std::size_t i = 0; prefix[i]; ++i)
    if (i >= text.size() || ascii_lower(text[i]) != prefix[i]) return false;
  return true;
}

bool equals_nocase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return i == a.size() && b[i] == '\0';
}

// The final component of a reference: the text after its last '/'.
std::string final_component(const std::string& ref) {
  std::size_t slash = ref.find_last_of('/');
  return slash == std::string::npos ? ref : ref.substr(slash + 1);
}

}  // namespace

void report(const std::string& file, const char* format, ...) {
  FILE* out = run.output;
  int written = std::fprintf(out, "%s (%d): ", file.c_str(), check_position.current_line);
  for (int n = written; n < run.settings.indent; ++n) std::fputc(' ', out);
  va_list args;
  va_start(args, format);
  std::vfprintf(out, format, args);
  va_end(args);
  std::fputc('\n', out);
}

bool has_upper(const char* text) {
  if (!text) return false;
  for (const char* p = text; *p; ++p) {
    if (*p == '%' && p[1] && p[2]) {
      p += 2;
      continue;
    }
    if (*p >= 'A' && *p <= 'Z') return true;
  }
  return false;
}

bool has_lower(const char* text) {
  if (!text) return false;
  for (const char* p = text; *p; ++p)
    if (*p >= 'a' && *p <= 'z') return true;
  return false;
}

void check_case(const std::string& file, const std::string& ref, const CheckLookups& lookups) {
  CaseRule rule = run.settings.case_rule;
  if (rule == CaseRule::Off) return;
  std::string stored;
  bool found = lookups.disk_name(ref, stored);
  if (rule == CaseRule::LowerOnly) {
    if (has_upper(ref.c_str())) report(file, "upper case in \"%s\"", ref.c_str());
    if (found && has_upper(stored.c_str())) report(file, "upper case in file name \"%s\"", stored.c_str());
  } else {
    if (has_lower(ref.c_str())) report(file, "lower case in \"%s\"", ref.c_str());
    if (found && has_lower(stored.c_str())) report(file, "lower case in file name %s", stored.c_str());
  }
  // The stored name has no folder part, so only the reference's final
  // component is held against it.
  if (found && final_component(ref) != stored)
    report(file, "case in \"%s\" differs from file name \"%s\"", ref.c_str(), stored.c_str());
}

bool check_plain_file(const char* kind, const std::string& file, const std::string& ref,
                      const CheckLookups& lookups) {
  std::string last = final_component(ref);
  std::size_t dot = last.find_last_of('.');
  if (dot != std::string::npos) {
    std::string extension = last.substr(dot);
    if (equals_nocase(extension, ".htm") || equals_nocase(extension, ".html")) return false;
  }
  if (lookups.file_exists(ref)) return true;
  report(file, "couldn't find %s \"%s\"", kind ? kind : "file", ref.c_str());
  return true;
}

void check_image(const std::string& file, const std::string& ref, const CheckLookups& lookups) {
  check_plain_file("graphics", file, ref, lookups);
}

void check_reference(const std::string& file, const std::string& ref, const CheckLookups& lookups) {
  if (starts_with_nocase(ref, "http:")) {
    if (run.settings.fail_http) report(file, "don't understand \"%s\"", ref.c_str());
    return;
  }
  if (ref.find(':') != std::string::npos) {
    if (run.settings.fail_other) report(file, "don't understand \"%s\"", ref.c_str());
    return;
  }
  std::size_t hash = ref.find('#');
  if (hash == std::string::npos) {
    if (check_plain_file(nullptr, file, ref, lookups)) return;
    if (!lookups.find_in_records(ref, nullptr)) report(file, "couldn't find \"%s\"", ref.c_str());
    return;
  }
  std::string file_part = ref.substr(0, hash);
  std::string mark = ref.substr(hash + 1);
  if (file_part.empty()) file_part = check_position.current_file;
  if (!lookups.find_in_records(file_part, &mark))
    report(file, "couldn't find \"%s#%s\"", file_part.c_str(), mark.c_str());
}

void check_line(const char* line, const CheckLookups& lookups) {
  const char* rest = line + label_width;
  switch (record_label_of(line)) {
    case RecordLabel::Cwd: {
      ParsedValue parsed = parse_value(rest);
      check_position.current_line = parsed.line;
      check_position.current_directory = std::move(parsed.value);
      break;
    }
    case RecordLabel::Name: {
      ParsedValue parsed = parse_value(rest);
      check_position.current_line = parsed.line;
      check_position.current_file = std::move(parsed.value);
      break;
    }
    case RecordLabel::Ref: {
      ParsedValue parsed = parse_value(rest);
      check_position.current_line = parsed.line;
      check_case(check_position.current_file, parsed.value, lookups);
      check_reference(check_position.current_file, parsed.value, lookups);
      break;
    }
    case RecordLabel::Image: {
      ParsedValue parsed = parse_value(rest);
      check_position.current_line = parsed.line;
      check_case(check_position.current_file, parsed.value, lookups);
      check_image(check_position.current_file, parsed.value, lookups);
      break;
    }
    default:
      break;
  }
}
