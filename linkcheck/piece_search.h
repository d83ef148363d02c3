// The orphan search's reading of a file, done on the bytes as the scan reads
// them: the file is taken in the pieces that a line reader with a buffer of
// record_buffer_size gives (up to and with a line feed, at most one less
// than the buffer), each piece searched up to its line feed or first NUL,
// from the automaton's start. Each name found in the file is noted once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "linkcheck/name_search.h"
#include "linkcheck/tokenizer.h"

class PieceSearch final : public BlockWatcher {
 public:
  // `search` is only read, so several PieceSearch objects may share it
  // from several threads.
  explicit PieceSearch(const NameSearch& search);

  // Starts a file: the ids of the names it holds go to `found`, each once,
  // in the order they are first met.
  void start_file(std::vector<int>* found);

  void take(const char* bytes, std::size_t count) override;

 private:
  // Searches the text of the piece; goes_on: more of the piece follows.
  void search_text(const char* text, std::size_t size, bool goes_on);

  const NameSearch& search_;
  std::vector<std::uint64_t> seen_;     // one bit per first id: reported in this file
  std::vector<std::int32_t> seen_ids_;  // the first ids whose bit is set
  std::vector<int>* found_ = nullptr;
  std::int32_t state_ = 0;        // the automaton's state within the piece
  std::size_t piece_length_ = 0;  // bytes of the current piece taken so far
  bool piece_cut_ = false;        // a NUL ended the piece's text
};
