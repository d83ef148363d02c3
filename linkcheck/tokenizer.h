// The small tokenizer of the link scan: tags, '=', quoted values and words.
#pragma once

#include <cstdio>
#include <string>

enum class TokenKind {
  End,
  TagOpen,
  TagClose,
  Equals,
  Quoted,
  KeyA,
  KeyFrame,
  KeyHref,
  KeyImg,
  KeySrc,
  KeyName,
  KeyBody,
  KeyBackground,
  Word,
};

// Longest word or quoted value kept; the rest of a longer one is dropped.
inline constexpr std::size_t max_token_text = 2000;

struct ScanState {
  FILE* input = nullptr;
  unsigned line = 1;
  std::string token_text;
  bool close_pending = false;
};

// Reads the next token from state.input.
TokenKind next_token(ScanState& state);

// Consumes the rest of the current tag.
void skip_tag(ScanState& state);
