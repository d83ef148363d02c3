#include "indexer/index_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/failure.h"
#include "common/messages.h"
#include "common/platform.h"
#include "common/stamp.h"
#include "common/text_format.h"
#include "indexer/tag_stream.h"

namespace {

// Copies `length` bytes of text to `to` with each line feed written as CR LF,
// as a text-mode stream would write them; gives the bytes written.
size_t copy_with_crlf(char* to, const char* text, size_t length) {
  char* out = to;
  const char* end = text + length;
  while (const char* lf = static_cast<const char*>(std::memchr(text, '\n', size_t(end - text)))) {
    std::memcpy(out, text, size_t(lf - text));
    out += lf - text;
    *out++ = '\r';
    *out++ = '\n';
    text = lf + 1;
  }
  std::memcpy(out, text, size_t(end - text));
  return size_t(out - to) + size_t(end - text);
}

}  // namespace

void open_index_file(IndexRun& run) {
  // The index file is a text file with CR LF line ends. It is written
  // byte-exact, each line with its CR LF made where the line is formatted,
  // which spares a text-mode stream its second pass over every line.
  const char* name = run.settings.index_file_name.c_str();
  run.index_file.reset(platform_fopen(name, "wb"));
  if (!run.index_file) fail_quietly(exit_file_failed, "couldn't open %s for %s.", name, "w");
  std::setvbuf(run.index_file.get(), nullptr, _IOFBF, 1 << 16);
}

void write_header(IndexRun& run) {
  const std::string header =
      format_text(";%s, created by tocmaker %s from %s\n", run.settings.index_file_name.c_str(),
                  stamp_now().c_str(), run.settings.help_file_name.c_str());
  std::string out(2 * header.size(), '\0');
  out.resize(copy_with_crlf(out.data(), header.data(), header.size()));
  std::fwrite(out.data(), 1, out.size(), run.index_file.get());
}

namespace {

// Writes an entry's lines to `to`: its kept anchor's comment line, when it
// has one, then the indentation, the text and CR LF. Gives the bytes
// written, at most most_bytes(...).
[[gnu::always_inline]] inline size_t format_entry(char* to, const IndexEntry& entry, size_t indentation,
                                                  size_t length, size_t anchor_length) {
  char* line = to;
  if (entry.anchor) {
    line[0] = ';';
    line[1] = '#';
    std::memcpy(line + 2, entry.anchor, anchor_length);
    line[2 + anchor_length] = '\r';
    line[3 + anchor_length] = '\n';
    line += anchor_length + 4;
  }
  std::memset(line, ' ', indentation);
  char* text = line + indentation;
  if (std::memchr(entry.text, '\n', length)) {
    length = copy_with_crlf(text, entry.text, length);
  } else {
    std::memcpy(text, entry.text, length);
  }
  text[length] = '\r';
  text[length + 1] = '\n';
  return size_t(text + length + 2 - to);
}

}  // namespace

void write_entry(IndexRun& run, const IndexEntry& entry) {
  IndexLines& lines = run.index_lines;
  if (!lines.block) lines.block = std::make_unique_for_overwrite<char[]>(IndexLines::capacity);
  const size_t indentation = run.settings.indent ? size_t(std::min(2 * (entry.level - 1), 36)) : 0;
  const size_t length = std::strlen(entry.text);
  // An entry text from one tag, so a line, even with every character of its
  // text a line feed made CR LF, is shorter than longest_line.
  constexpr size_t longest_line = 512;
  if (!entry.anchor && length < longest_tag) {
    if (lines.used + longest_line > IndexLines::capacity) flush_index_lines(run);
    lines.used += format_entry(lines.block.get() + lines.used, entry, indentation, length, 0);
    return;
  }
  // A heading's text (-r) and its kept anchor: the most they take, with
  // every line feed of the text made CR LF. Lines too long for the block go
  // to the file on their own.
  const size_t anchor_length = entry.anchor ? std::strlen(entry.anchor) : 0;
  const size_t most = (entry.anchor ? anchor_length + 4 : 0) + indentation + 2 * length + 2;
  if (lines.used + most > IndexLines::capacity) flush_index_lines(run);
  if (most > IndexLines::capacity) {
    std::string own(most, '\0');
    own.resize(format_entry(own.data(), entry, indentation, length, anchor_length));
    std::fwrite(own.data(), 1, own.size(), run.index_file.get());
    return;
  }
  lines.used += format_entry(lines.block.get() + lines.used, entry, indentation, length, anchor_length);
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
