// tocmaker: builds the topic index of a help file, and on request its
// frames version and a check of its anchors against a list.
#include <cstdio>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/files.h"
#include "common/long_options.h"
#include "common/messages.h"
#include "indexer/anchor_check.h"
#include "indexer/command_line.h"
#include "indexer/frames.h"
#include "indexer/heading_scanner.h"
#include "indexer/index_file.h"

int main(int argc, char** argv) {
  return run_main([&] {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const LongOptions long_options = take_long_options(args, true);
    if (long_options.version) {
      std::fputs(version_line("tocmaker").c_str(), stdout);
      return int(exit_ok);
    }
    if (long_options.help) {
      print_usage(IndexSettings{}, stdout);
      return int(exit_ok);
    }
    CommandLine command_line = read_command_line(args);
    if (command_line.show_usage) {
      print_usage(command_line.settings, stderr);
      return int(exit_usage);
    }
    IndexRun run(std::move(command_line.settings));
    open_index_file(run);
    if (run.settings.has_check_file) load_check_file(run);
    scan_help_file(run);
    finish_anchor_check(run);
    finish_frames(run);
    // Output that could not be completely written is a failed run.
    close_index_file(run);
    flush_checked(stdout, "standard output");
    // --strict: topics the check file does not list make a failed run.
    if (long_options.strict && run.anchor_check.unlisted > 0) return int(exit_problems);
    return int(exit_ok);
  });
}
