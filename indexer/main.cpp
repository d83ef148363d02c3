// tocmaker: builds the topic index of a help file, and on request its
// frames version and a check of its anchors against a list.
#include <cstdio>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/files.h"
#include "common/long_options.h"
#include "common/messages.h"
#include "common/platform.h"
#include "indexer/command_line.h"
#include "indexer/make_index.h"

int main(int argc, char** argv) {
  return run_main([&] {
    CommandLine<IndexSettings> command_line = read_command_line(program_arguments(argc, argv));
    const LongOptions long_options = command_line.long_options;
    if (answer_help_or_version(long_options, "tocmaker", [] { print_usage(IndexSettings{}, stdout); }))
      return int(exit_ok);
    if (command_line.show_usage) {
      print_usage(command_line.settings, stderr);
      return int(exit_usage);
    }
    // The check file (-n) is read in place from its mapping.
    platform_end_on_mapped_file_fault("couldn't read the check file: it was cut short during the run.\n",
                                      exit_file_failed);
    IndexRun run(std::move(command_line.settings));
    make_index(run);  // index file, check file, scan, anchor check, frames
    flush_checked(stdout, "standard output");
    // --strict: topics the check file does not list make a failed run.
    if (long_options.strict && run.anchor_check.unlisted > 0) return int(exit_problems);
    return int(exit_ok);
  });
}
