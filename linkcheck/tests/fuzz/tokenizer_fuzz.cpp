// Fuzzes the link scan's tokenizer: no token text longer than its limit,
// every line feed counted once, and next_tag_open stopping at exactly the
// tags (and lines) that a loop of next_token calls would. And the site
// rules' page reader: the same records whatever the size of the blocks it
// reads, each a well-formed line of the reference file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "linkcheck/html_scan.h"
#include "linkcheck/reference_file.h"
#include "linkcheck/tokenizer.h"

namespace {

FILE* stream_of(const uint8_t* data, size_t size) {
  FILE* f = std::tmpfile();
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::rewind(f);
  return f;
}

struct Walk {
  std::vector<unsigned> tag_lines;  // the line of each tag's '<'
  unsigned last_line = 0;
};

Walk by_tokens(FILE* f) {
  ScanState state;
  state.input = f;
  Walk walk;
  for (;;) {
    const TokenKind kind = next_token(state);
    if (state.token_text.size() > max_token_text) std::abort();
    state.close_pending = false;
    if (kind == TokenKind::End) break;
    if (kind == TokenKind::TagOpen) walk.tag_lines.push_back(state.line);
  }
  walk.last_line = state.line;
  return walk;
}

Walk by_tag_opens(FILE* f) {
  ScanState state;
  state.input = f;
  Walk walk;
  while (next_tag_open(state) != TokenKind::End) walk.tag_lines.push_back(state.line);
  walk.last_line = state.line;
  return walk;
}

// The records of the page, read in blocks of `block` bytes.
std::string site_records(FILE* f, std::size_t block) {
  std::rewind(f);
  ScanState state;
  restart_scan(state, f);
  state.block.resize(block);
  std::string records;
  scan_site_records(state, "p", records);
  return records;
}

// Every line after the file record: a ref:, image:, mark: or base: label,
// a value of at most max_token_text bytes without a control character, and
// a line number of the page; a base: line only right after the record.
void check_records(const std::string& records, unsigned last_line) {
  const std::string head = "---------------\nname:  p\n";
  if (records.compare(0, head.size(), head) != 0) std::abort();
  std::size_t at = head.size();
  bool first = true;
  while (at < records.size()) {
    const std::size_t end = records.find('\n', at);
    if (end == std::string::npos) std::abort();
    const std::string line = records.substr(at, end - at);
    const RecordLabel label = record_label_of(line.c_str());
    if (label != RecordLabel::Ref && label != RecordLabel::Image && label != RecordLabel::Mark &&
        !(label == RecordLabel::Base && first))
      std::abort();
    const std::size_t suffix = line.rfind(line_suffix);
    if (suffix == std::string::npos || suffix < std::size_t(label_width)) std::abort();
    if (suffix - label_width > max_token_text) std::abort();
    for (std::size_t i = 0; i < suffix; ++i)
      if (static_cast<unsigned char>(line[i]) < 32) std::abort();
    const unsigned number =
        unsigned(std::strtoul(line.c_str() + suffix + std::strlen(line_suffix), nullptr, 10));
    if (number < 1 || number > last_line) std::abort();
    first = false;
    at = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = stream_of(data, size);
  const Walk tokens = by_tokens(f);
  std::rewind(f);
  const Walk tags = by_tag_opens(f);
  std::fclose(f);
  if (tokens.tag_lines != tags.tag_lines || tokens.last_line != tags.last_line) std::abort();
  unsigned line_feeds = 0;
  for (size_t i = 0; i < size; ++i) line_feeds += data[i] == '\n';
  if (tokens.last_line != 1 + line_feeds) std::abort();

  FILE* page = stream_of(data, size);
  const std::string records = site_records(page, scan_block_size);
  check_records(records, 1 + line_feeds);
  for (std::size_t block : {std::size_t(1), std::size_t(2), std::size_t(7)})
    if (site_records(page, block) != records) std::abort();
  std::fclose(page);
  return 0;
}
