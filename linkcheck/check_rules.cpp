/*
 * Works out which complaints a single link earns and hands their texts to a ComplaintSink.
 * check_labelled_line takes the reference file line by line: name:, cwd: and base: lines move
 * run.position, and the links after them are judged against that position, so the lines must come
 * in file order. check_link either passes a link to the site rules or runs the letter-case check
 * and then the existence check. Questions about records and the disk go through the functions in
 * CheckLookups.
 */
#include "linkcheck/check_rules.h"

#include "common/ascii.h"
#include "linkcheck/disk_lookup.h"
#include "linkcheck/reference_file.h"
#include "linkcheck/report_writer.h"
#include "linkcheck/site_checks.h"

namespace {

// Complaints written to the report as they come.
class ReportedComplaints final : public ComplaintSink {
 public:
  // Both arguments are kept by reference, so the report and the place must outlive the sink.
  ReportedComplaints(ReportWriter& report, const ComplaintPlace& place) : report_(report), place_(place) {}
  void complain(std::string text) override { report_.complaint(place_, text); }

 private:
  ReportWriter& report_;
  const ComplaintPlace& place_;
};

}  // namespace

// Hex digits of an escape are not letters of the name: "%2Fa" gives false, "%2FA" gives true. A
// '%' with fewer than two characters after it is read as plain text, so the 'A' in "50%A" counts.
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

// One link can earn several complaints. Under LowerOnly, "img/a.gif" stored as "A.GIF" gets one
// for the capitals in the file name and one for the difference between the two.
void report_case_complaints(const RefscoutRun& run, const std::string& ref, bool found,
                            const std::string& stored, const std::string& held_part, ComplaintSink& sink) {
  if (run.settings.case_rule == CaseRule::LowerOnly) {
    if (has_upper_outside_escapes(ref)) complain(sink, "upper case in \"%s\"", ref.c_str());
    if (found && has_upper_outside_escapes(stored))
      complain(sink, "upper case in file name \"%s\"", stored.c_str());
  } else {
    // Any rule but LowerOnly lands here, which is why check_case returns early on Off.
    if (ascii_has_lower(ref)) complain(sink, "lower case in \"%s\"", ref.c_str());
    if (found && ascii_has_lower(stored)) complain(sink, "lower case in file name %s", stored.c_str());
  }
  if (found && held_part != stored)
    complain(sink, "case in \"%s\" differs from file name \"%s\"", ref.c_str(), stored.c_str());
}

namespace {

void check_case(const RefscoutRun& run, const std::string& ref, const CheckLookups& lookups,
                ComplaintSink& sink) {
  // Returning here also saves the disk lookup.
  if (run.settings.case_rule == CaseRule::Off) return;
  std::string stored;
  // When nothing is found, only the reference's own letters are judged.
  const bool found = lookups.disk_name(ref, stored);
  // The stored name has no folder part, so only the reference's final
  // component is held against it.
  report_case_complaints(run, ref, found, stored, final_component(ref), sink);
}

}  // namespace

// Only the text from the last dot of the final component counts: "a.html.zip" gives false, and so
// does "dir.htm/x", whose last component has no dot.
bool has_html_extension(std::string_view path) {
  std::string last = final_component(std::string(path));
  std::size_t dot = last.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string_view extension = std::string_view(last).substr(dot);
  return ascii_equal_nocase(extension, ".htm") || ascii_equal_nocase(extension, ".html");
}

namespace {

// Checks a reference to a file that is not a page for existence; true when
// it has dealt with the reference. kind: "file" or "graphics".
bool check_plain_file(const char* kind, const std::string& ref, const CheckLookups& lookups,
                      ComplaintSink& sink) {
  // False sends a page back to check_reference, which looks for it in the records instead of on
  // the disk.
  if (has_html_extension(ref)) return false;
  if (lookups.file_exists(ref)) return true;
  complain(sink, "couldn't find %s \"%s\"", kind, ref.c_str());
  return true;
}

void check_reference(const RefscoutRun& run, const std::string& ref, const CheckLookups& lookups,
                     ComplaintSink& sink) {
  // This test comes before the one for any colon because http: has a switch of its own. "https:"
  // does not match it and falls under fail_other.
  if (ascii_starts_with_nocase(ref, "http:")) {
    if (run.settings.fail_http) complain(sink, "don't understand \"%s\"", ref.c_str());
    return;
  }
  if (ref.find(':') != std::string::npos) {
    if (run.settings.fail_other) complain(sink, "don't understand \"%s\"", ref.c_str());
    return;
  }
  std::size_t hash = ref.find('#');
  if (hash == std::string::npos) {
    if (check_plain_file("file", ref, lookups, sink)) return;
    if (!lookups.find_in_records(ref, nullptr)) complain(sink, "couldn't find \"%s\"", ref.c_str());
    return;
  }
  std::string file_part = ref.substr(0, hash);
  std::string mark = ref.substr(hash + 1);
  // A bare "#top" points into the page that holds it, the one named by the latest name: line.
  if (file_part.empty()) file_part = run.position.current_file;
  if (!lookups.find_in_records(file_part, &mark))
    complain(sink, "couldn't find \"%s#%s\"", file_part.c_str(), mark.c_str());
}

}  // namespace

// Complaints leave only through the sink, so the check pass can hold them and write them again for
// a repeated link.
void check_link(const RefscoutRun& run, RecordLabel label, const std::string& ref,
                const CheckLookups& lookups, ComplaintSink& sink) {
  const bool picture = label == RecordLabel::Image;
  if (run.settings.site_rules) {
    site_check_link(run, picture, ref, lookups.site, sink);
    return;
  }
  check_case(run, ref, lookups, sink);
  if (picture)
    check_plain_file("graphics", ref, lookups, sink);
  else
    check_reference(run, ref, lookups, sink);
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
      // A record below 0 means that no name: line has come yet, a state the base: case tests for.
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
      // Builds on the page set by the name: case, so a base: line has to follow its file record.
      position.document = based_document(run.site, position.document.page, parsed.value);
      break;
    }
    case RecordLabel::Ref:
    case RecordLabel::Image: {
      ParsedValue parsed = parse_value(rest);
      position.current_line = parsed.line;
      const ComplaintPlace place = {position.current_file, position.current_line, label == RecordLabel::Image,
                                    parsed.value};
      ReportedComplaints sink(run.report, place);
      check_link(run, label, parsed.value, lookups, sink);
      break;
    }
    default: break;
  }
}
