/*
 * Compares each output name with the files the run reads, then looks at the first byte of an index
 * file already there, failing the run on a clash.
 */
#include "indexer/output_checks.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/files.h"
#include "common/messages.h"
#include "common/platform.h"
#include "common/same_file.h"
#include "indexer/frames.h"

namespace {

// The files the run reads, and with them the outputs already made.
std::vector<RunInput> inputs_of(const IndexRun& run) {
  std::vector<RunInput> files{{run.settings.help_file_name, "help file"}};
  if (run.settings.has_check_file) files.push_back({run.settings.check_file_name, "check file"});
  return files;
}

// True when the regular file holds something and does not begin with ';',
// as every index file does.
bool holds_no_index(const char* name) {
  // A pipe or device is not opened here, since reading a byte could block or use it up.
  if (!platform_is_regular_file(name)) return false;
  FileHandle file(platform_fopen(name, "rb"));
  if (!file) return false;
  const int first = std::fgetc(file.get());
  // An empty file gives EOF and passes; one beginning with '<' is refused.
  return first != EOF && first != ';';
}

}  // namespace

void refuse_index_file_among_inputs(const IndexRun& run) {
  const std::string& index = run.settings.index_file_name;
  // Must stay beside the first-byte test: a check file that begins with a ';' comment would pass
  // that one.
  refuse_output_among_inputs(index, "index file", inputs_of(run));
  if (holds_no_index(index.c_str()))
    fail_quietly(exit_file_failed,
                 "won't write %s as the index file: it holds something else, not an index.\n", index.c_str());
}

void refuse_frame_pages_among_inputs(const IndexRun& run) {
  if (!run.settings.frames) return;
  std::vector<RunInput> files = inputs_of(run);
  // make_index has created the index file by now, so it can be matched by identity too.
  files.push_back({run.settings.index_file_name, "index file"});
  refuse_output_among_inputs(frame_page_name(run.settings), "frame page", files);
  refuse_output_among_inputs(index_page_name(run.settings), "index page", files);
}
