// qzwrap: grooms HTML source files in place.
#include <cstdio>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/long_options.h"
#include "common/messages.h"
#include "groomer/command_line.h"
#include "groomer/file_loop.h"
#include "groomer/groom_run.h"
#include "groomer/replace_batch.h"
#include "groomer/usage.h"

int main(int argc, char** argv) {
  return run_main([&] {
    GroomRun run;
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const LongOptions long_options = take_long_options(args, false);
    if (answer_help_or_version(long_options, "qzwrap", [&] { print_usage(run.options); })) return exit_ok;
    std::vector<char*> kept{argv[0]};
    for (std::string& arg : args) kept.push_back(arg.data());
    const CommandLine line = parse_command_line(int(kept.size()), kept.data(), run.options);
    if (line.show_usage) {
      print_usage(run.options);
      return exit_usage;
    }
    for (const std::string& pattern : line.patterns) groom_pattern(run, pattern);
    finish_pending(run);
    return exit_ok;
  });
}
