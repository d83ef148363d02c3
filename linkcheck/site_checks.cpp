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

void check_site_case(const RefscoutRun& run, const std::string& ref, const SiteTarget& target,
                     ComplaintSink& sink) {
  if (run.settings.case_rule == CaseRule::Off) return;
  std::string stored;
  const bool found = stored_name_of(target, stored);
  // The name as the disk is asked for it: backslashes as slashes, escapes
  // decoded.
  report_case_complaints(run, ref, found, stored,
                         final_component(url_path_decoded(split_reference(ref).file)), sink);
}

// An address is checked no further; -h and -: ask for a complaint.
bool passed_over_address(const RefscoutRun& run, const std::string& ref, ComplaintSink& sink) {
  if (ascii_starts_with_nocase(ref, "http:")) {
    if (run.settings.fail_http) complain(sink, "don't understand \"%s\"", ref.c_str());
    return true;
  }
  if (is_address(ref)) {
    if (run.settings.fail_other) complain(sink, "don't understand \"%s\"", ref.c_str());
    return true;
  }
  return false;
}

// True when the page holds the mark that a fragment names: the fragment as
// written or with its escapes decoded, or "top" in any case, which a
// browser takes for the top of the page.
bool page_has_mark(const SiteLookups& lookups, const std::string& page, const std::string& fragment) {
  if (lookups.find_page(page, &fragment) || ascii_equal_nocase(fragment, "top")) return true;
  if (fragment.find('%') == std::string::npos) return false;
  const std::string decoded = percent_decoded(fragment);
  return decoded != fragment && lookups.find_page(page, &decoded);
}

void check_site_image(const RefscoutRun& run, const std::string& ref, const SiteTarget& target,
                      ComplaintSink& sink) {
  if (passed_over_address(run, ref, sink)) return;
  // Unresolved: the page itself, or a page whose base leads off the site.
  if (target.resolved && target.disk.stored.empty())
    complain(sink, "couldn't find graphics \"%s\"", ref.c_str());
}

void report_missing_page(std::string_view name, const ReferenceParts& parts, ComplaintSink& sink) {
  const std::string text(name);
  if (parts.has_fragment)
    complain(sink, "couldn't find \"%s#%s\"", text.c_str(), std::string(parts.fragment).c_str());
  else
    complain(sink, "couldn't find \"%s\"", text.c_str());
}

void check_site_reference(const RefscoutRun& run, const SiteDocument& document, const std::string& ref,
                          const SiteTarget& target, const SiteLookups& lookups, ComplaintSink& sink) {
  const std::string& file = run.position.current_file;
  if (passed_over_address(run, ref, sink)) return;
  if (document.address) return;
  const ReferenceParts parts = split_reference(ref);
  const std::string mark(parts.fragment);
  if (!target.resolved) {
    // "", "?query", "#" and "#mark": the page itself.
    if (!mark.empty() && !page_has_mark(lookups, document.page, mark))
      complain(sink, "couldn't find \"%s#%s\"", file.c_str(), mark.c_str());
    return;
  }
  // The name the complaints give: the reference up to its fragment, as
  // written, or the base's file part.
  const std::string_view name = parts.file.empty() ? std::string_view(document.base_file)
                                                   : std::string_view(ref).substr(0, ref.find('#'));
  if (target.folder) {
    // A folder that is there is a target; its index page, when it has
    // one, is the page it stands for.
    if (!target.disk.folder) {
      report_missing_page(name, parts, sink);
      return;
    }
    if (target.page.empty()) return;
  } else if (!has_html_extension(url_path_decoded(effective_file_part(document, ref))) &&
             !lookups.find_page(target.page, nullptr)) {
    // Neither a page nor a folder: a file that only has to be there.
    if (target.disk.stored.empty()) complain(sink, "couldn't find file \"%s\"", ref.c_str());
    return;
  }
  if (!lookups.find_page(target.page, nullptr)) {
    report_missing_page(name, parts, sink);
    return;
  }
  if (!mark.empty() && !page_has_mark(lookups, target.page, mark)) report_missing_page(name, parts, sink);
}

}  // namespace

void site_check_link(const RefscoutRun& run, bool image, const std::string& ref, const SiteLookups& lookups,
                     ComplaintSink& sink) {
  const std::string& file = run.position.current_file;
  // The document of the page that holds the reference; references before
  // the first file record belong to the empty name.
  SiteDocument before_first;
  const SiteDocument& document = run.position.record >= 0
                                     ? run.position.document
                                     : (before_first = page_document(absolute_path(run.site, file)));
  SiteTarget scratch;
  const SiteTarget& target = resolve_site_target(run.site, document, ref, lookups, scratch);
  check_site_case(run, ref, target, sink);
  if (image)
    check_site_image(run, ref, target, sink);
  else
    check_site_reference(run, document, ref, target, lookups, sink);
  if (lookups.reached && !target.reached().empty()) lookups.reached(target.reached());
}
