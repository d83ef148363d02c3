// tocmaker: builds the topic index of a help file, and on request its
// frames version and a check of its anchors against a list.
#include <cstdio>

#include "common/failure.h"
#include "common/files.h"
#include "common/messages.h"
#include "indexer/anchor_check.h"
#include "indexer/command_line.h"
#include "indexer/frames.h"
#include "indexer/heading_scanner.h"
#include "indexer/index_file.h"

int main(int argc, char** argv) {
  return run_main([&] {
    CommandLine command_line = read_command_line(argc, argv);
    if (command_line.show_usage) {
      print_usage(command_line.settings);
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
    return int(exit_ok);
  });
}
