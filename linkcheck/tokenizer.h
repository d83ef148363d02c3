// The small tokenizer of the link scan: tags, '=', quoted values and words.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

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

// Bytes read from the input at once.
inline constexpr std::size_t scan_block_size = 65536;

// Shown every block of the input as the tokenizer reads it, in order; a scan
// that reads its file to the end shows it every byte once.
class BlockWatcher {
 public:
  virtual void take(const char* bytes, std::size_t count) = 0;

 protected:
  ~BlockWatcher() = default;
};

struct ScanState {
  FILE* input = nullptr;
  BlockWatcher* watcher = nullptr;  // may be null
  unsigned line = 1;
  std::string token_text;
  bool close_pending = false;
  // The input is read a block at a time; the tokenizer walks the block.
  std::vector<char> block;
  std::size_t block_pos = 0;
  std::size_t block_end = 0;
  bool input_ended = false;
};

// Reads the next block of state.input into state.block (shown to the
// watcher); false when nothing more comes.
bool read_next_block(ScanState& state);

// Starts the state over on another input, keeping the memory of its block
// and its watcher.
void restart_scan(ScanState& state, FILE* input);

// Reads the next token from state.input.
TokenKind next_token(ScanState& state);

// Reads up to the next TagOpen (or End) the way a loop of next_token calls
// that passes over every other token, close_pending cleared after each,
// would: line feeds are counted and a double quote starts a quoted value,
// which may swallow a '<'. Words, '=' and '>' between tags change nothing
// else, so they are passed over without being taken apart.
TokenKind next_tag_open(ScanState& state);

// Consumes the rest of the current tag.
void skip_tag(ScanState& state);
