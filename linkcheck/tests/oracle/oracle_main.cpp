// refscout with the straightforward phases, for comparison tests: the same
// run as the product's main, with straight_phases.
#include <cstdio>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/messages.h"
#include "linkcheck/tests/oracle/straight_phases.h"

int main(int argc, char** argv) {
  return run_main([&] {
    RefscoutRun run;
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (read_settings(run.settings, args) == SettingsResult::usage) {
      std::fputs(usage_text, stdout);
      std::fflush(stdout);
      return int(exit_usage);
    }
    open_report(run);
    write_reference_file(run);
    check_references(run, straight_phases);
    finish_run(run);
    return int(exit_ok);
  });
}
