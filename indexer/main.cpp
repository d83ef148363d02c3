// tocmaker: builds the topic index of a help file, and on request its
// frames version and a check of its anchors against a list.
#include <cstdio>

#include "common/files.h"
#include "common/messages.h"
#include "indexer/anchor_check.h"
#include "indexer/command_line.h"
#include "indexer/frames.h"
#include "indexer/heading_scanner.h"

int main(int argc, char** argv) {
  message_stream = stderr;
  IndexRun run;
  read_command_line(argc, argv, run.settings);

  open_or_die(&run.index_file, run.settings.index_file_name.c_str(), "w");
  std::setvbuf(run.index_file, nullptr, _IOFBF, 1 << 16);
  if (run.settings.has_check_file) {
    open_or_die(&run.check_file, run.settings.check_file_name.c_str(), "r");
    load_check_file(run);
  }
  scan_help_file(run);
  if (run.check_file) finish_anchor_check();
  finish_frames(run);
  // Output that could not be completely written is a failed run.
  close_or_die(run.index_file, run.settings.index_file_name.c_str());
  flush_or_die(stdout, "standard output");
  return exit_ok;
}
