#include "indexer/make_index.h"

#include "indexer/anchor_check.h"
#include "indexer/frames.h"
#include "indexer/heading_scanner.h"
#include "indexer/index_file.h"
#include "indexer/output_checks.h"

void make_index(IndexRun& run) {
  refuse_index_file_among_inputs(run);
  open_index_file(run);
  refuse_frame_pages_among_inputs(run);
  if (run.settings.has_check_file) load_check_file(run);
  scan_help_file(run);
  finish_anchor_check(run);
  finish_frames(run);
  // Output that could not be completely written is a failed run.
  close_index_file(run);
}
