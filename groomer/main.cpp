// qzwrap: grooms HTML source files in place.
#include "common/failure.h"
#include "common/messages.h"
#include "groomer/command_line.h"
#include "groomer/file_loop.h"
#include "groomer/groom_run.h"
#include "groomer/usage.h"

int main(int argc, char** argv) {
  return run_main([&] {
    GroomRun run;
    const CommandLine line = parse_command_line(argc, argv, run.options);
    if (line.show_usage) {
      print_usage(run.options);
      return exit_usage;
    }
    for (const std::string& pattern : line.patterns) groom_pattern(run, pattern);
    return exit_ok;
  });
}
