// refscout: checks the links, anchors and images of a set of HTML files.
#include <cstdio>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/messages.h"
#include "linkcheck/command_line.h"
#include "linkcheck/run_stages.h"

int main(int argc, char** argv) {
  return run_main([&] {
    CommandLine<RefscoutSettings> line = read_command_line(program_arguments(argc, argv));
    const LongOptions long_options = line.long_options;
    if (answer_help_or_version(long_options, "refscout", [] { std::fputs(help_text, stdout); }))
      return int(exit_ok);
    if (line.show_usage) {
      std::fputs(usage_text, stdout);
      std::fflush(stdout);
      return int(exit_usage);
    }
    RefscoutRun run;
    run.settings = std::move(line.settings);
    open_report(run);           // "---------------" on standard output or the -o file, never a page
    write_reference_file(run);  // every pattern's files scanned into a reference file made anew
    check_references(run);      // dead links, then orphans
    finish_run(run);            // reference file deleted, report closed
    // --strict: a complaint or an orphan makes a failed run.
    if (long_options.strict && run.report.findings() > 0) return int(exit_problems);
    return int(exit_ok);
  });
}
