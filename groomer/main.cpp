// qzwrap: grooms HTML source files in place.
#include <cstdio>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/messages.h"
#include "groomer/command_line.h"
#include "groomer/file_loop.h"
#include "groomer/groom_run.h"
#include "groomer/replace_batch.h"
#include "groomer/usage.h"

// Turns the arguments into settings, answers help, version and usage requests before any grooming,
// then grooms the patterns in order. Replacements may still be waiting in run.pending after the
// last pattern, so finish_pending must follow the loop: it places them and releases the folder
// lock.
int main(int argc, char** argv) {
  return run_main([&] {
    CommandLine<GroomSettings> line = read_command_line(program_arguments(argc, argv));
    if (answer_help_or_version(line.long_options, "qzwrap", [] { print_usage(GroomSettings{}); }))
      return exit_ok;
    if (line.show_usage) {
      print_usage(line.settings);
      return exit_usage;
    }
    GroomRun run;
    run.options = std::move(line.settings);
    for (const std::string& pattern : run.options.patterns) groom_pattern(run, pattern);
    finish_pending(run);
    return exit_ok;
  });
}
