#include "linkcheck/tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/ascii.h"

bool read_next_block(ScanState& state) {
  if (state.input_ended) return false;
  if (state.block.empty()) state.block.resize(scan_block_size);
  std::size_t got = std::fread(state.block.data(), 1, state.block.size(), state.input);
  // A short count means the end of the input or a read error; either ends it.
  if (got < state.block.size()) state.input_ended = true;
  state.block_pos = 0;
  state.block_end = got;
  if (state.watcher && got > 0) state.watcher->take(state.block.data(), got);
  return got > 0;
}

namespace {

constexpr int end_of_input = -1;

inline int next_byte(ScanState& state) {
  if (state.block_pos == state.block_end && !read_next_block(state)) return end_of_input;
  return static_cast<unsigned char>(state.block[state.block_pos++]);
}

// Eight bytes at a time: tests whether any of them is a given byte, or
// below a given value (at most 128), without looking at each.
constexpr std::uint64_t every_byte = 0x0101010101010101u;
constexpr std::uint64_t high_bits = 0x8080808080808080u;

inline std::uint64_t eight_bytes(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline bool holds_byte(std::uint64_t v, unsigned char b) {
  std::uint64_t x = v ^ (every_byte * b);
  return ((x - every_byte) & ~x & high_bits) != 0;
}
inline bool holds_below(std::uint64_t v, unsigned char n) {
  return ((v - every_byte * n) & ~v & high_bits) != 0;
}

constexpr bool is_ascii_punctuation(int c) {
  return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

// The key words A, FRAME, HREF, IMG, SRC, NAME, BODY and BACKGROUND,
// ASCII case ignored; any other word is a Word. Words are told apart by
// their length first, since nearly every word is none of these.
TokenKind classify_word(const std::string& word) {
  auto is = [&word](const char* lower) {
    for (std::size_t i = 0; i < word.size(); ++i)
      if (ascii_lower(word[i]) != lower[i]) return false;
    return true;
  };
  switch (word.size()) {
    case 1: return is("a") ? TokenKind::KeyA : TokenKind::Word;
    case 3: return is("img") ? TokenKind::KeyImg : is("src") ? TokenKind::KeySrc : TokenKind::Word;
    case 4:
      return is("href")   ? TokenKind::KeyHref
             : is("name") ? TokenKind::KeyName
             : is("body") ? TokenKind::KeyBody
                          : TokenKind::Word;
    case 5: return is("frame") ? TokenKind::KeyFrame : TokenKind::Word;
    case 10: return is("background") ? TokenKind::KeyBackground : TokenKind::Word;
    default: return TokenKind::Word;
  }
}

// Appends bytes to a token's text as long as it holds fewer than
// max_token_text; the rest are dropped.
void append_limited(std::string& text, const char* bytes, std::size_t count) {
  if (text.size() < max_token_text) text.append(bytes, std::min(count, max_token_text - text.size()));
}

// Bytes that a word goes on with: above 32 and no ASCII punctuation.
struct WordBytes {
  bool in_word[256] = {};
  constexpr WordBytes() {
    for (int c = 33; c < 256; ++c) in_word[c] = !is_ascii_punctuation(c);
  }
};
constexpr WordBytes word_bytes;

// The bytes that matter between tags: '<', '"' and the line feed.
struct StopBytes {
  bool stop[256] = {};
  constexpr StopBytes() { stop[unsigned('<')] = stop[unsigned('"')] = stop[unsigned('\n')] = true; }
};
constexpr StopBytes between_tags_stop;

void read_quoted(ScanState& state) {
  state.token_text.clear();
  for (;;) {
    if (state.block_pos == state.block_end && !read_next_block(state)) return;
    // A run of bytes that the value keeps, taken at once.
    const char* block = state.block.data();
    std::size_t run = state.block_pos;
    while (run + 8 <= state.block_end) {
      std::uint64_t v = eight_bytes(block + run);
      if (holds_below(v, 32) || holds_byte(v, '"')) break;
      run += 8;
    }
    while (run < state.block_end) {
      unsigned char c = static_cast<unsigned char>(block[run]);
      if (c < 32 || c == '"') break;
      ++run;
    }
    append_limited(state.token_text, block + state.block_pos, run - state.block_pos);
    state.block_pos = run;
    if (run == state.block_end) continue;
    int c = static_cast<unsigned char>(block[state.block_pos++]);
    if (c == '"') return;
    if (c == '\n') {
      ++state.line;
      return;
    }
    // Any other control character is dropped.
  }
}

void read_word(ScanState& state, int first) {
  state.token_text.clear();
  state.token_text.push_back(static_cast<char>(first));
  for (;;) {
    if (state.block_pos == state.block_end && !read_next_block(state)) return;
    const char* block = state.block.data();
    std::size_t run = state.block_pos;
    while (run < state.block_end && word_bytes.in_word[static_cast<unsigned char>(block[run])]) ++run;
    append_limited(state.token_text, block + state.block_pos, run - state.block_pos);
    state.block_pos = run;
    // The byte that ends the word is left for the next token.
    if (run < state.block_end) return;
  }
}

}  // namespace

void restart_scan(ScanState& state, FILE* input) {
  state.input = input;
  state.line = 1;
  state.token_text.clear();
  state.close_pending = false;
  state.block_pos = 0;
  state.block_end = 0;
  state.input_ended = false;
}

TokenKind next_token(ScanState& state) {
  if (state.close_pending) return TokenKind::TagClose;
  for (;;) {
    int c = next_byte(state);
    if (c == end_of_input) return TokenKind::End;
    if (c == '\n') {
      ++state.line;
      continue;
    }
    if (c <= 32) continue;
    switch (c) {
      case '<': return TokenKind::TagOpen;
      case '=': return TokenKind::Equals;
      case '>': state.close_pending = true; return TokenKind::TagClose;
      case '"': read_quoted(state); return TokenKind::Quoted;
      default: read_word(state, c); return classify_word(state.token_text);
    }
  }
}

TokenKind next_tag_open(ScanState& state) {
  state.close_pending = false;
  for (;;) {
    if (state.block_pos == state.block_end && !read_next_block(state)) return TokenKind::End;
    const char* block = state.block.data();
    std::size_t pos = state.block_pos;
    while (pos < state.block_end && !between_tags_stop.stop[static_cast<unsigned char>(block[pos])]) ++pos;
    state.block_pos = pos;
    if (pos == state.block_end) continue;
    char c = block[state.block_pos++];
    if (c == '<') return TokenKind::TagOpen;
    if (c == '"')
      read_quoted(state);
    else
      ++state.line;
  }
}

void skip_tag(ScanState& state) {
  if (!state.close_pending) {
    for (;;) {
      TokenKind kind = next_token(state);
      if (kind == TokenKind::TagClose || kind == TokenKind::End) break;
    }
  }
  state.close_pending = false;
}
