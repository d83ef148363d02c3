#include "linkcheck/tokenizer.h"

#include <cstring>

#include "common/textscan.h"

namespace {

bool is_ascii_punctuation(int c) {
  return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
         (c >= 123 && c <= 126);
}

bool equals_nocase(const std::string& word, const char* key) {
  std::size_t n = std::strlen(key);
  if (word.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (ascii_upper(word[i]) != key[i]) return false;
  return true;
}

TokenKind classify_word(const std::string& word) {
  static const struct {
    const char* key;
    TokenKind kind;
  } keys[] = {
      {"A", TokenKind::KeyA},       {"FRAME", TokenKind::KeyFrame},
      {"HREF", TokenKind::KeyHref}, {"IMG", TokenKind::KeyImg},
      {"SRC", TokenKind::KeySrc},   {"NAME", TokenKind::KeyName},
      {"BODY", TokenKind::KeyBody}, {"BACKGROUND", TokenKind::KeyBackground},
  };
  for (const auto& key : keys)
    if (equals_nocase(word, key.key)) return key.kind;
  return TokenKind::Word;
}

void append_limited(std::string& text, int c) {
  if (text.size() < max_token_text) text.push_back(static_cast<char>(c));
}

void read_quoted(ScanState& state) {
  state.token_text.clear();
  for (;;) {
    int c = getc_unlocked(state.input);
    if (c == EOF || c == '"') return;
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
    int c = getc_unlocked(state.input);
    if (c == EOF) return;
    if (c <= 32 || is_ascii_punctuation(c)) {
      std::ungetc(c, state.input);
      return;
    }
    append_limited(state.token_text, c);
  }
}

}  // namespace

TokenKind next_token(ScanState& state) {
  if (state.close_pending) return TokenKind::TagClose;
  for (;;) {
    int c = getc_unlocked(state.input);
    if (c == EOF) return TokenKind::End;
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
