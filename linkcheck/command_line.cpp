/*
 * Turns the argument list into RefscoutSettings and holds the two texts that explain the options.
 * read_command_line gives read_arguments two callbacks that write into the same settings object,
 * one for options and one for file patterns. Short options are chosen by their letter in
 * apply_option, which passes those with two dashes to apply_long_option. Options act at once, so a
 * later one overrides an earlier one, and each callback reports through ArgRead whether it took
 * the argument or calls for the usage text.
 */
#include "linkcheck/command_line.h"

#include <algorithm>
#include <string_view>

#include "common/integers.h"
#include "common/options.h"

// The extern declaration in the header is what makes this array visible to other files, since a
// const at namespace scope is otherwise local to its own. The site rules and the long options
// appear only in help_text.
const char usage_text[] =
    "refscout [afn [afn...]\n"
    "searches through afns (ambiguous file names, i.e. *.html etc.) looking for\n"
    "links. If no afns, uses \"*.htm\". Then outputs the exciting things it found.\n"
    "-oOutputfile  name output file; otherwise stdout.\n"
    "-iRefname   name the reference file; otherwise it's refscout~.txt\n"
    "-d-         don't delete reference file; it's kind of amusing.\n"
    "-hFail finding http: refs. Otherwise don't try.\n"
    "-:Fail find \"other:\" refs. Etc.\n"
    "-cl   (lower-case L; default): complain if anything is upper-case.\n"
    "-cu   complain if anything is lower-case.\n"
    "-c    don't complain about case.\n"
    "-u-   don't look around for unlinked *.zip *.exe *.gif *.jpg *.htm* in\n"
    "      afn etc.\n"
    "-a25  Set indent between ref and complaint.\n"
    "-r    Check references only; skip time-consuming unreferenced (orphan) check\n"
    "      and don't report case errors. (\"-r -cl\" etc. to report case anyway)\n"
    "(w32)\n";

// Defaults such as 25 and "*.htm" are plain text here, so a changed default has to be changed in
// this text too.
const char help_text[] =
    "refscout [afn [afn...]\n"
    "Checks the links, anchors and pictures of the HTML pages that the patterns\n"
    "name (\"*.htm\" when none), then lists the pages, pictures and downloads\n"
    "that no checked page mentions.\n"
    "\n"
    "  -o<file>        write the report to <file>, not standard output\n"
    "  -a<n>           width of the place column of the report (default 25)\n"
    "  -i<file>        name the reference file (default: a name of its own)\n"
    "  -d-             keep the reference file (as refscout~.txt unless -i names it)\n"
    "  -h              complain about http: references (never checked)\n"
    "  -:              complain about other addresses (https:, mailto: ...)\n"
    "  -cl             complain about capitals in references and names (default)\n"
    "  -cu             complain about small letters instead\n"
    "  -c              no letter-case complaints\n"
    "  -u-             skip the search for unused files\n"
    "  -r              references only: no unused files, no case complaints\n"
    "                  (\"-r -cl\" keeps the case complaints)\n"
    "  -s[root]        site rules for a tree of folders, read as a browser reads\n"
    "                  it; references beginning with / start from root (default:\n"
    "                  the current folder); -s- turns them off\n"
    "  --entry=<page>  with -s: a page that no page links by design (an index\n"
    "                  page, say) is no unused file; again for more\n"
    "  --format=gnu    report lines \"<page>:<line>: <problem>\", as editors and CI\n"
    "                  read them\n"
    "  --format=json   one JSON object a line: page, line, kind, reference, problem\n"
    "  --format=plain  the report as by default\n"
    "  --strict        end with status 1 when the report holds a finding\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "  -?              show the short usage text (status 17)\n"
    "Options act in the order given. Complaints never change the exit status\n"
    "without --strict.\n";

namespace {

// The long options of refscout besides --help, --version and --strict.
ArgRead apply_long_option(std::string_view arg, RefscoutSettings& settings) {
  constexpr std::string_view entry = "--entry=", format = "--format=";
  // An "--entry=" with no page after it fails this test, matches no format either, and ends as a
  // usage error.
  if (arg.starts_with(entry) && arg.size() > entry.size()) {
    settings.entry_pages.emplace_back(arg.substr(entry.size()));
    return ArgRead::taken;
  }
  if (arg.starts_with(format)) {
    // Names must match exactly, so "--format=" and "--format=JSON" both ask for the usage text.
    const std::string_view name = arg.substr(format.size());
    if (name == "plain")
      settings.report_format = ReportFormat::plain;
    else if (name == "gnu")
      settings.report_format = ReportFormat::gnu;
    else if (name == "json")
      settings.report_format = ReportFormat::json;
    else
      return ArgRead::usage;
    return ArgRead::taken;
  }
  return ArgRead::usage;
}

// Reads arg[1] unchecked, so arg must hold at least one character; a lone "-" has the closing NUL
// there and ends in the default case.
ArgRead apply_option(const char* arg, RefscoutSettings& settings) {
  switch (arg[1]) {
    case '-': return apply_long_option(arg, settings);
    // The value is joined to the letter, as in "-oreport.txt". The flag records that the option
    // was given, even when the path after it is empty.
    case 'o':
      settings.has_output_path = true;
      settings.output_path = arg + 2;
      break;
    case 'i':
      settings.has_reference_path = true;
      settings.reference_path = arg + 2;
      break;
    case 'd': settings.delete_reference = option_on(arg); break;
    case 'h': settings.fail_http = option_on(arg); break;
    case ':': settings.fail_other = option_on(arg); break;
    case 'c':
      // Only the character after the c decides, and a bare -c means no case complaints.
      if (arg[2] == '\0')
        settings.case_rule = CaseRule::Off;
      else if (arg[2] == 'l')
        settings.case_rule = CaseRule::LowerOnly;
      else if (arg[2] == 'u')
        settings.case_rule = CaseRule::UpperOnly;
      else
        return ArgRead::usage;
      break;
    case 'u': settings.unlinked_search = option_on(arg); break;
    // A number too large for an int saturates first and is then cut to max_indent, so a long row
    // of digits cannot overflow.
    case 'a': settings.indent = std::min(parse_int_saturating(arg + 2), max_indent); break;
    case 'r':
      settings.references_only = option_on(arg);
      // Clearing the case rule here makes the order matter: "-r -cl" reports letter case, "-cl -r"
      // does not.
      settings.case_rule = CaseRule::Off;
      break;
    case 's':
      // Like tocmaker's -h: text after the letter names the root
      // only when the option comes out on; -s- leaves it as it was.
      settings.site_rules = option_on(arg);
      // A bare -s switches the rules on and leaves the root alone, while "-swww" also sets it to
      // "www".
      if (settings.site_rules && arg[2] != '\0') settings.site_root = arg + 2;
      break;
    default: return ArgRead::usage;
  }
  return ArgRead::taken;
}

}  // namespace

CommandLine<RefscoutSettings> read_command_line(const std::vector<std::string>& args) {
  CommandLine<RefscoutSettings> line;
  // A reference into line, so what the callbacks store is already in the result that is returned.
  RefscoutSettings& settings = line.settings;
  const auto read_option = [&settings](const char* arg) { return apply_option(arg, settings); };
  // Patterns are kept in the order given, and no name is refused here.
  const auto read_name = [&settings](const std::string& arg) {
    settings.patterns.push_back(arg);
    return ArgRead::taken;
  };
  read_arguments(args, {true, read_option, read_name}, line);
  return line;
}
