#include "linkcheck/site_checks.h"

#include "common/ascii.h"
#include "linkcheck/check_rules.h"
#include "linkcheck/disk_lookup.h"

namespace {

// The name under which the target is stored, when it is a regular file
// that a file pattern would hand out (not hidden).
bool stored_name_of(const SiteTarget& target, std::string& name) {
  if (!target.resolved || target.folder || !target.disk.regular_file) return false;
  name = final_component(target.disk.stored);
  return !name.empty() && name[0] != '.';
}

void check_site_case(const RefscoutRun& run, const std::string& file, const std::string& ref,
                     const SiteTarget& target) {
  CaseRule rule = run.settings.case_rule;
  if (rule == CaseRule::Off) return;
  std::string stored;
  bool found = stored_name_of(target, stored);
  if (rule == CaseRule::LowerOnly) {
    if (has_upper_outside_escapes(ref)) report(run, file, "upper case in \"%s\"", ref.c_str());
    if (found && has_upper_outside_escapes(stored))
      report(run, file, "upper case in file name \"%s\"", stored.c_str());
  } else {
    if (ascii_has_lower(ref)) report(run, file, "lower case in \"%s\"", ref.c_str());
    if (found && ascii_has_lower(stored)) report(run, file, "lower case in file name %s", stored.c_str());
  }
  if (found && final_component(std::string(split_reference(ref).file)) != stored)
    report(run, file, "case in \"%s\" differs from file name \"%s\"", ref.c_str(), stored.c_str());
}

// An address is checked no further; -h and -: ask for a complaint.
bool passed_over_address(const RefscoutRun& run, const std::string& file, const std::string& ref) {
  if (ascii_starts_with_nocase(ref, "http:")) {
    if (run.settings.fail_http) report(run, file, "don't understand \"%s\"", ref.c_str());
    return true;
  }
  if (is_address(ref)) {
    if (run.settings.fail_other) report(run, file, "don't understand \"%s\"", ref.c_str());
    return true;
  }
  return false;
}

void check_site_image(const RefscoutRun& run, const std::string& file, const std::string& ref,
                      const SiteTarget& target) {
  if (passed_over_address(run, file, ref)) return;
  // A picture named like a page is not looked for, as without -s.
  if (target.resolved && has_html_extension(split_reference(ref).file)) return;
  if (!target.resolved || target.disk.stored.empty())
    report(run, file, "couldn't find graphics \"%s\"", ref.c_str());
}

void report_missing_page(const RefscoutRun& run, const std::string& file, const ReferenceParts& parts) {
  const std::string name(parts.file);
  if (parts.has_fragment)
    report(run, file, "couldn't find \"%s#%s\"", name.c_str(), std::string(parts.fragment).c_str());
  else
    report(run, file, "couldn't find \"%s\"", name.c_str());
}

void check_site_reference(const RefscoutRun& run, const std::string& file, const std::string& page,
                          const std::string& ref, const SiteTarget& target, const SiteLookups& lookups) {
  if (passed_over_address(run, file, ref)) return;
  ReferenceParts parts = split_reference(ref);
  const std::string mark(parts.fragment);
  if (!target.resolved) {
    // "", "#" and "#mark": the page itself.
    if (mark.empty()) return;
    if (!lookups.find_page(page, &mark))
      report(run, file, "couldn't find \"%s#%s\"", file.c_str(), mark.c_str());
    return;
  }
  const bool scanned = !target.page.empty() && lookups.find_page(target.page, nullptr);
  if (!scanned && !target.folder && !has_html_extension(parts.file)) {
    // Neither a page nor a folder: a file that only has to be there.
    if (target.disk.stored.empty()) report(run, file, "couldn't find file \"%s\"", ref.c_str());
    return;
  }
  if (!scanned) {
    report_missing_page(run, file, parts);
    return;
  }
  if (!mark.empty() && !lookups.find_page(target.page, &mark)) report_missing_page(run, file, parts);
}

}  // namespace

void site_check_link(const RefscoutRun& run, bool image, const std::string& ref, const SiteLookups& lookups) {
  const std::string& file = run.position.current_file;
  // The page that holds the reference, absolute; references before the
  // first file record belong to the empty name.
  std::string before_first;
  const std::string& page =
      run.position.record >= 0 ? run.position.current_page : (before_first = absolute_path(run.site, file));
  SiteTarget scratch;
  const SiteTarget& target = resolve_site_target(run.site, page, ref, lookups, scratch);
  check_site_case(run, file, ref, target);
  if (image)
    check_site_image(run, file, ref, target);
  else
    check_site_reference(run, file, page, ref, target, lookups);
  if (lookups.reached && !target.reached().empty()) lookups.reached(target.reached());
}
