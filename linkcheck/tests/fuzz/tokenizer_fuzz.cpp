// Fuzzes the link scan's tokenizer: no token text longer than its limit,
// every line feed counted once, and next_tag_open stopping at exactly the
// tags (and lines) that a loop of next_token calls would.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
  return 0;
}
