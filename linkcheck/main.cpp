// refscout: checks the links, anchors and images of a set of HTML files.
#include <cstdio>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/long_options.h"
#include "common/messages.h"
#include "linkcheck/check_pass.h"
#include "linkcheck/orphan_search.h"
#include "linkcheck/run_stages.h"

int main(int argc, char** argv) {
  return run_main([&] {
    RefscoutRun run;
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const LongOptions long_options = take_long_options(args, true);
    if (answer_help_or_version(long_options, "refscout", [] { std::fputs(usage_text, stdout); }))
      return int(exit_ok);
    if (read_settings(run.settings, args) == SettingsResult::usage) {
      std::fputs(usage_text, stdout);
      std::fflush(stdout);
      return int(exit_usage);
    }
    open_report(run);           // "---------------" on standard output or the -o file
    write_reference_file(run);  // every pattern's files scanned into the reference file
    check_references(run, {check_pass, search_all_unlinked});  // dead links, then orphans
    finish_run(run);                                           // reference file deleted, report closed
    // --strict: a complaint or an orphan makes a failed run.
    if (long_options.strict && run.problems > 0) return int(exit_problems);
    return int(exit_ok);
  });
}
