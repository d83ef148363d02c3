#include "linkcheck/piece_search.h"

#include <cstring>

#include "linkcheck/reference_file.h"

namespace {

// The longest piece a line reader gives with a buffer of record_buffer_size.
constexpr std::size_t piece_limit = std::size_t(record_buffer_size) - 1;

}  // namespace

PieceSearch::PieceSearch(const NameSearch& search) : search_(search), seen_(search.name_count / 64 + 1, 0) {}

void PieceSearch::start_file(std::vector<int>* found) {
  found_ = found;
  state_ = 0;
  piece_length_ = 0;
  piece_cut_ = false;
  for (std::int32_t id : seen_ids_) seen_[std::size_t(id) / 64] = 0;
  seen_ids_.clear();
}

void PieceSearch::search_text(const char* text, std::size_t size, bool goes_on) {
  state_ = walk_names(search_, state_, text, size, goes_on, [&](std::size_t id, std::int32_t out) {
    // A state met before in this file had its whole chain reported then.
    std::uint64_t& word = seen_[id / 64];
    const std::uint64_t bit = std::uint64_t(1) << (id % 64);
    if (word & bit) return false;
    word |= bit;
    seen_ids_.push_back(std::int32_t(id));
    found_->push_back(int(id));
    if (out & 1)
      for (std::int32_t more = search_.same_next[id]; more >= 0; more = search_.same_next[std::size_t(more)])
        found_->push_back(more);
    return true;
  });
}

void PieceSearch::take(const char* bytes, std::size_t count) {
  while (count > 0) {
    const std::size_t room = piece_limit - piece_length_;
    std::size_t span = count < room ? count : room;
    const char* line_feed = static_cast<const char*>(std::memchr(bytes, '\n', span));
    const std::size_t text = line_feed ? std::size_t(line_feed - bytes) : span;
    if (!piece_cut_) {
      const char* nul = static_cast<const char*>(std::memchr(bytes, '\0', text));
      // The piece goes on in the next block unless a line feed, a NUL or
      // its limit ends it here.
      const bool goes_on = !nul && !line_feed && piece_length_ + span < piece_limit;
      search_text(bytes, nul ? std::size_t(nul - bytes) : text, goes_on);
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
