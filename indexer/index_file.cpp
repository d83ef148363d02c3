#include "indexer/index_file.h"

#include <algorithm>

#include "common/stamp.h"

void write_header(const IndexRun& run) {
  std::fprintf(run.index_file, ";%s, created by tocmaker %s from %s\n",
               run.settings.index_file_name.c_str(), stamp_now(),
               run.settings.help_file_name.c_str());
}

void write_entry(const IndexRun& run, const IndexEntry& entry) {
  int indentation = run.settings.indent ? std::min(2 * (entry.level - 1), 36) : 0;
  std::fprintf(run.index_file, "%*s%s\n", indentation, "", entry.text);
}
