#include "linkcheck/tokenizer.h"

#include <string_view>

#include "common/ascii.h"

namespace {

constexpr int end_of_input = -1;

// Reads the next block of the input; false when nothing more comes.
bool read_block(ScanState& state) {
  if (state.input_ended) return false;
  if (state.block.empty()) state.block.resize(scan_block_size);
  std::size_t got = std::fread(state.block.data(), 1, state.block.size(), state.input);
  // A short count means the end of the input or a read error; either ends it.
  if (got < state.block.size()) state.input_ended = true;
  state.block_pos = 0;
  state.block_end = got;
  return got > 0;
}

inline int next_byte(ScanState& state) {
  if (state.block_pos == state.block_end && !read_block(state)) return end_of_input;
  return static_cast<unsigned char>(state.block[state.block_pos++]);
}

// Gives back the byte just read by next_byte.
inline void unread_byte(ScanState& state) { --state.block_pos; }

bool is_ascii_punctuation(int c) {
  return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
         (c >= 123 && c <= 126);
}

struct Keyword {
  char text[11];
  std::size_t size;
  TokenKind kind;
};

constexpr Keyword keywords[] = {
    {"A", 1, TokenKind::KeyA},       {"FRAME", 5, TokenKind::KeyFrame},
    {"HREF", 4, TokenKind::KeyHref}, {"IMG", 3, TokenKind::KeyImg},
    {"SRC", 3, TokenKind::KeySrc},   {"NAME", 4, TokenKind::KeyName},
    {"BODY", 4, TokenKind::KeyBody}, {"BACKGROUND", 10, TokenKind::KeyBackground},
};

TokenKind classify_word(const std::string& word) {
  for (const Keyword& key : keywords)
    if (word.size() == key.size && ascii_equal_nocase(word, std::string_view(key.text, key.size))) return key.kind;
  return TokenKind::Word;
}

void append_limited(std::string& text, int c) {
  if (text.size() < max_token_text) text.push_back(static_cast<char>(c));
}

void read_quoted(ScanState& state) {
  state.token_text.clear();
  for (;;) {
    int c = next_byte(state);
    if (c == end_of_input || c == '"') return;
    if (c == '\n') {
      ++state.line;
      return;
    }
    if (c < 32) continue;
    append_limited(state.token_text, c);
  }
}

void read_word(ScanState& state, int first) {
  state.token_text.clear();
  state.token_text.push_back(static_cast<char>(first));
  for (;;) {
    int c = next_byte(state);
    if (c == end_of_input) return;
    if (c <= 32 || is_ascii_punctuation(c)) {
      unread_byte(state);
      return;
    }
    append_limited(state.token_text, c);
  }
}

}  // namespace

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
      case '<':
        return TokenKind::TagOpen;
      case '=':
        return TokenKind::Equals;
      case '>':
        state.close_pending = true;
        return TokenKind::TagClose;
      case '"':
        read_quoted(state);
        return TokenKind::Quoted;
      default:
        read_word(state, c);
        return classify_word(state.token_text);
    }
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
