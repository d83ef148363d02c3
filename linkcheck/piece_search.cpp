#include "linkcheck/piece_search.h"

#include <cstring>

#include "linkcheck/reference_file.h"

namespace {

// The longest piece a line reader gives with a buffer of record_buffer_size.
constexpr std::size_t piece_limit = std::size_t(record_buffer_size) - 1;

}  // namespace

PieceSearch::PieceSearch(const NameSearch& search) : search_(search), seen_(search.states.size(), 0) {}

void PieceSearch::start_file(std::vector<int>* found) {
  found_ = found;
  state_ = 0;
  piece_length_ = 0;
  piece_cut_ = false;
  if (++file_ == 0) {
    seen_.assign(seen_.size(), 0);
    file_ = 1;
  }
}

void PieceSearch::search_text(const char* text, std::size_t size) {
  std::int32_t state = state_;
  for (std::size_t i = 0; i < size; ++i) {
    int column = search_.symbol_of[ascii_lower(static_cast<unsigned char>(text[i]))];
    state = column ? name_search_step(search_, state, column) : 0;
    for (std::int32_t s = search_.states[std::size_t(state)].output; s >= 0;) {
      // A state met before in this file had its whole chain reported then.
      if (seen_[std::size_t(s)] == file_) break;
      seen_[std::size_t(s)] = file_;
      const int* ids = search_.end_ids.data();
      found_->insert(found_->end(), ids + search_.end_first[std::size_t(s)], ids + search_.end_first[std::size_t(s) + 1]);
      s = search_.states[std::size_t(s)].has_chain ? search_.chain[std::size_t(s)] : -1;
    }
  }
  state_ = state;
}

void PieceSearch::take(const char* bytes, std::size_t count) {
  while (count > 0) {
    const std::size_t room = piece_limit - piece_length_;
    std::size_t span = count < room ? count : room;
    const char* line_feed = static_cast<const char*>(std::memchr(bytes, '\n', span));
    const std::size_t text = line_feed ? std::size_t(line_feed - bytes) : span;
    if (!piece_cut_) {
      const char* nul = static_cast<const char*>(std::memchr(bytes, '\0', text));
      search_text(bytes, nul ? std::size_t(nul - bytes) : text);
      if (nul) piece_cut_ = true;
    }
    if (line_feed) span = text + 1;
    bytes += span;
    count -= span;
    piece_length_ += span;
    if (line_feed || piece_length_ == piece_limit) {
      piece_length_ = 0;
      piece_cut_ = false;
      state_ = 0;
    }
  }
}
