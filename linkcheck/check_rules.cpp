#include "linkcheck/check_rules.h"

#include <cstdarg>
#include <cstdio>

#include "common/ascii.h"
#include "common/text_format.h"
#include "linkcheck/disk_lookup.h"
#include "linkcheck/reference_file.h"
#include "linkcheck/site_checks.h"

void write_complaint(const RefscoutRun& run, const std::string& file, const std::string& text) {
  FILE* out = run.report;
  ++run.problems;
  int written = std::fprintf(out, "%s (%d): ", file.c_str(), run.position.current_line);
  for (int n = written; n < run.settings.indent; ++n) std::fputc(' ', out);
  std::fwrite(text.data(), 1, text.size(), out);
  std::fputc('\n', out);
}

void report(const RefscoutRun& run, const std::string& file, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = format_text_v(format, args);
  va_end(args);
  if (run.held_complaints) {
    run.held_complaints->push_back(std::move(text));
    return;
  }
  write_complaint(run, file, text);
}

bool has_upper_outside_escapes(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      i += 2;
      continue;
    }
    if (ascii_is_upper(text[i])) return true;
  }
  return false;
}

void report_case_complaints(const RefscoutRun& run, const std::string& file, const std::string& ref,
                            bool found, const std::string& stored, const std::string& held_part) {
  if (run.settings.case_rule == CaseRule::LowerOnly) {
    if (has_upper_outside_escapes(ref)) report(run, file, "upper case in \"%s\"", ref.c_str());
    if (found && has_upper_outside_escapes(stored))
      report(run, file, "upper case in file name \"%s\"", stored.c_str());
  } else {
    if (ascii_has_lower(ref)) report(run, file, "lower case in \"%s\"", ref.c_str());
    if (found && ascii_has_lower(stored)) report(run, file, "lower case in file name %s", stored.c_str());
  }
  if (found && held_part != stored)
    report(run, file, "case in \"%s\" differs from file name \"%s\"", ref.c_str(), stored.c_str());
}

void check_case(const RefscoutRun& run, const std::string& file, const std::string& ref,
                const CheckLookups& lookups) {
  if (run.settings.case_rule == CaseRule::Off) return;
  std::string stored;
  const bool found = lookups.disk_name(ref, stored);
  // The stored name has no folder part, so only the reference's final
  // component is held against it.
  report_case_complaints(run, file, ref, found, stored, final_component(ref));
}

bool has_html_extension(std::string_view path) {
  std::string last = final_component(std::string(path));
  std::size_t dot = last.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string_view extension = std::string_view(last).substr(dot);
  return ascii_equal_nocase(extension, ".htm") || ascii_equal_nocase(extension, ".html");
}

bool check_plain_file(const RefscoutRun& run, const char* kind, const std::string& file,
                      const std::string& ref, const CheckLookups& lookups) {
  if (has_html_extension(ref)) return false;
  if (lookups.file_exists(ref)) return true;
  report(run, file, "couldn't find %s \"%s\"", kind ? kind : "file", ref.c_str());
  return true;
}

void check_image(const RefscoutRun& run, const std::string& file, const std::string& ref,
                 const CheckLookups& lookups) {
  check_plain_file(run, "graphics", file, ref, lookups);
}

void check_reference(const RefscoutRun& run, const std::string& file, const std::string& ref,
                     const CheckLookups& lookups) {
  if (ascii_starts_with_nocase(ref, "http:")) {
    if (run.settings.fail_http) report(run, file, "don't understand \"%s\"", ref.c_str());
    return;
  }
  if (ref.find(':') != std::string::npos) {
    if (run.settings.fail_other) report(run, file, "don't understand \"%s\"", ref.c_str());
    return;
  }
  std::size_t hash = ref.find('#');
  if (hash == std::string::npos) {
    if (check_plain_file(run, nullptr, file, ref, lookups)) return;
    if (!lookups.find_in_records(ref, nullptr)) report(run, file, "couldn't find \"%s\"", ref.c_str());
    return;
  }
  std::string file_part = ref.substr(0, hash);
  std::string mark = ref.substr(hash + 1);
  if (file_part.empty()) file_part = run.position.current_file;
  if (!lookups.find_in_records(file_part, &mark))
    report(run, file, "couldn't find \"%s#%s\"", file_part.c_str(), mark.c_str());
}

void check_line(RefscoutRun& run, const char* line, const CheckLookups& lookups) {
  check_labelled_line(run, line, record_label_of(line), lookups);
}

void check_labelled_line(RefscoutRun& run, const char* line, RecordLabel label, const CheckLookups& lookups) {
  const char* rest = line + label_width;
  CheckPosition& position = run.position;
  switch (label) {
    case RecordLabel::Cwd: {
      ParsedValue parsed = parse_value(rest);
      position.current_line = parsed.line;
      position.current_directory = std::move(parsed.value);
      break;
    }
    case RecordLabel::Name: {
      ParsedValue parsed = parse_value(rest);
      position.current_line = parsed.line;
      position.current_file = std::move(parsed.value);
      ++position.record;
      if (run.settings.site_rules)
        position.document = page_document(absolute_path(run.site, position.current_file));
      break;
    }
    case RecordLabel::Base: {
      // Only the site rules' scan writes a page's base, right after its
      // file record.
      if (!run.settings.site_rules || position.record < 0) break;
      ParsedValue parsed = parse_value(rest);
      position.current_line = parsed.line;
      position.document = based_document(run.site, position.document.page, parsed.value);
      break;
    }
    case RecordLabel::Ref: {
      ParsedValue parsed = parse_value(rest);
      position.current_line = parsed.line;
      if (run.settings.site_rules) {
        site_check_link(run, false, parsed.value, lookups.site);
        break;
      }
      check_case(run, position.current_file, parsed.value, lookups);
      check_reference(run, position.current_file, parsed.value, lookups);
      break;
    }
    case RecordLabel::Image: {
      ParsedValue parsed = parse_value(rest);
      position.current_line = parsed.line;
      if (run.settings.site_rules) {
        site_check_link(run, true, parsed.value, lookups.site);
        break;
      }
      check_case(run, position.current_file, parsed.value, lookups);
      check_image(run, position.current_file, parsed.value, lookups);
      break;
    }
    default: break;
  }
}
