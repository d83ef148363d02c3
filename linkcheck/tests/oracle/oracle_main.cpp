// refscout with the straightforward phases, for comparison tests: the same
// run as the product's main, with straight_check_references.
#include <cstdio>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/messages.h"
#include "linkcheck/command_line.h"
#include "linkcheck/run_stages.h"
#include "linkcheck/tests/oracle/straight_phases.h"

int main(int argc, char** argv) {
  return run_main([&] {
    CommandLine<RefscoutSettings> line = read_command_line(program_arguments(argc, argv));
    if (line.show_usage) {
      std::fputs(usage_text, stdout);
      std::fflush(stdout);
      return int(exit_usage);
    }
    RefscoutRun run;
    run.settings = std::move(line.settings);
    open_report(run);
    write_reference_file(run);
    straight_check_references(run);
    finish_run(run);
    return int(exit_ok);
  });
}
