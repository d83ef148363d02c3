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
  // The indentation, the text and a line end. An entry text comes from one
  // tag, so a line is shorter than longest_line.
  constexpr size_t longest_line = 256;
  IndexLines& lines = run.index_lines;
  if (!lines.block) lines.block = std::make_unique_for_overwrite<char[]>(IndexLines::capacity);
  if (lines.used + longest_line > IndexLines::capacity) flush_index_lines(run);
  char* line = lines.block.get() + lines.used;
  size_t indentation = run.settings.indent ? size_t(std::min(2 * (entry.level - 1), 36)) : 0;
  size_t length = std::strlen(entry.text);
  std::memset(line, ' ', indentation);
  std::memcpy(line + indentation, entry.text, length);
  line[indentation + length] = '\n';
  lines.used += indentation + length + 1;
}

void flush_index_lines(IndexRun& run) {
  IndexLines& lines = run.index_lines;
  if (lines.used) std::fwrite(lines.block.get(), 1, lines.used, run.index_file.get());
  lines.used = 0;
}

void close_index_file(IndexRun& run) {
  flush_index_lines(run);
  close_checked(std::move(run.index_file), run.settings.index_file_name.c_str());
}
