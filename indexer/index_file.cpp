#include "indexer/index_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/stamp.h"

void open_index_file(IndexRun& run) {
  run.index_file = open_file(run.settings.index_file_name.c_str(), "w");
  std::setvbuf(run.index_file.get(), nullptr, _IOFBF, 1 << 16);
}

void write_header(IndexRun& run) {
  std::fprintf(run.index_file.get(), ";%s, created by tocmaker %s from %s\n",
               run.settings.index_file_name.c_str(), stamp_now().c_str(),
               run.settings.help_file_name.c_str());
}

void write_entry(IndexRun& run, const IndexEntry& entry) {
  // The indentation, the text and a line end, in one write. An entry text
  // comes from one tag, so it is shorter than the line buffer.
  char line[256];
  size_t indentation = run.settings.indent ? size_t(std::min(2 * (entry.level - 1), 36)) : 0;
  size_t length = std::strlen(entry.text);
  std::memset(line, ' ', indentation);
  std::memcpy(line + indentation, entry.text, length);
  line[indentation + length] = '\n';
  std::fwrite(line, 1, indentation + length + 1, run.index_file.get());
}

void close_index_file(IndexRun& run) {
  close_checked(std::move(run.index_file), run.settings.index_file_name.c_str());
}
