#include "indexer/listed_names.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "common/byte_search.h"

namespace {

constexpr size_t piece_limit = 199;
constexpr uint32_t offset_bits = 28;
constexpr uint32_t offset_mask = (uint32_t(1) << offset_bits) - 1;

// A multiply-and-shift hash over 8 bytes at a time; names are short.
uint64_t hash_of(std::string_view name) {
  uint64_t h = 0x9e3779b97f4a7c15ull ^ name.size();
  const char* p = name.data();
  size_t n = name.size();
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    h = (h ^ word) * 0xbf58476d1ce4e5b9ull;
    h ^= h >> 31;
  }
  uint64_t tail = 0;
  for (size_t i = 0; i < n; ++i) tail |= uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
  h = (h ^ tail) * 0x94d049bb133111ebull;
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ull;
  return h ^ (h >> 32);
}

// True when one of the eight bytes ends a name: '=', a line feed or a NUL
// (a byte of x is zero where the word matches).
bool word_ends_name(uint64_t word) {
  constexpr uint64_t ones = 0x0101010101010101ull;
  constexpr uint64_t highs = 0x8080808080808080ull;
  auto has_zero_byte = [](uint64_t x) { return ((x - ones) & ~x & highs) != 0; };
  return has_zero_byte(word) || has_zero_byte(word ^ ('=' * ones)) || has_zero_byte(word ^ ('\n' * ones));
}

// The hash's top four bits, where a slot keeps them.
uint32_t slot_tag(uint64_t hash) { return uint32_t(hash >> 60) << offset_bits; }

}  // namespace

void ListedNames::assign(std::string text) {
  owned_ = std::move(text);
  start(owned_);
}

void ListedNames::view_file_bytes(std::string_view bytes) {
  owned_.clear();
  start(bytes);
}

void ListedNames::start(std::string_view text) {
  if (text.size() > longest_text) throw std::bad_alloc();
  text_ = text;
  indexed_ = false;
  slots_.reset();
  mask_ = 0;
  has_empty_name_ = false;
  comment_runs_.clear();
  next_piece_ = past_comments(0);
}

size_t ListedNames::piece_end(size_t pos) const {
  // A piece ends after its line feed when that comes within piece_limit
  // bytes, else piece_limit bytes on.
  const char* p = text_.data() + pos;
  const size_t reach = std::min(text_.size() - pos, piece_limit);
  const char* lf = find_byte(p, reach, '\n');
  return pos + (lf ? size_t(lf - p) + 1 : reach);
}

bool ListedNames::lists_nothing_at(size_t pos) const {
  return pos < text_.size() &&
         (text_[pos] == ';' || text_[pos] == '\n' || (text_[pos] == '\r' && text_.substr(pos, 2) == "\r\n"));
}

size_t ListedNames::past_comments(size_t pos) {
  // Comments and empty lines list nothing; the next name comes after them.
  // A long run of them is walked once: where it ends is kept by where it
  // began, which is always right after the same name's line.
  if (!lists_nothing_at(pos)) return pos;  // most often
  const size_t from = pos;
  size_t walked = 0;
  while (lists_nothing_at(pos)) {
    if (walked == long_comment_run) {
      const auto known = comment_runs_.find(from);
      if (known != comment_runs_.end()) return known->second;
    }
    pos = piece_end(pos);
    ++walked;
  }
  if (walked > long_comment_run) comment_runs_.emplace(from, pos);
  return pos;
}

bool ListedNames::is_name_at(size_t pos, std::string_view name) const {
  // The piece's name is all before its first '=', when no line feed, NUL
  // or piece end comes first: the name looked for must be followed by '='
  // and hold none of these. A piece that begins with ';' lists nothing.
  if (name.empty() || name.size() >= piece_limit || name[0] == ';') return false;
  if (text_.size() - pos <= name.size() || text_[pos + name.size()] != '=') return false;
  // Compared eight bytes at a time, each word of the name also checked.
  const char* t = text_.data() + pos;
  const char* p = name.data();
  size_t n = name.size();
  for (; n >= 8; t += 8, p += 8, n -= 8) {
    uint64_t in_text, in_name;
    std::memcpy(&in_text, t, 8);
    std::memcpy(&in_name, p, 8);
    if (in_text != in_name || word_ends_name(in_name)) return false;
  }
  for (; n > 0; ++t, ++p, --n)
    if (*t != *p || *p == '=' || *p == '\n' || *p == '\0') return false;
  return true;
}

namespace {

// Finds one byte value in a text, 64 bytes at a time (common/byte_search.h),
// for places that only move forward.
class ByteScanner {
 public:
  ByteScanner(std::string_view text, char c) : text_(text), byte_(c) {}

  // The first place of the byte at or after pos, or the text's size.
  size_t next(size_t pos) {
    if (from_ <= pos && pos <= found_) return found_;  // an earlier answer still holds
    from_ = pos;
    size_t base = pos / byte_mask_chunk * byte_mask_chunk;
    uint64_t marks = marks_at(base) & (~uint64_t(0) << (pos - base));
    while (!marks) {
      base += byte_mask_chunk;
      if (base >= text_.size()) return found_ = text_.size();
      marks = marks_at(base);
    }
    return found_ = base + size_t(__builtin_ctzll(marks));
  }

 private:
  uint64_t marks_at(size_t base) {
    if (base != base_) {
      base_ = base;
      if (text_.size() - base >= byte_mask_chunk) {
        marks_ = FastByteMask::of(text_.data() + base, byte_);
      } else {
        char last[byte_mask_chunk];
        std::memset(last, byte_ ^ 1, sizeof last);  // nothing found past the end
        if (text_.size() > base) std::memcpy(last, text_.data() + base, text_.size() - base);
        marks_ = FastByteMask::of(last, byte_);
      }
    }
    return marks_;
  }

  std::string_view text_;
  char byte_;
  size_t from_ = SIZE_MAX;  // the place the last answer was found from
  size_t found_ = 0;        // that answer
  size_t base_ = SIZE_MAX;
  uint64_t marks_ = 0;
};

}  // namespace

void ListedNames::build_table() {
  indexed_ = true;
  // At most one name a line, or a piece of a long line.
  const size_t size_text = text_.size();
  size_t lines = 0;
  {
    ByteScanner line_feeds(text_, '\n');
    for (size_t pos = line_feeds.next(0); pos < size_text; pos = line_feeds.next(pos + 1)) ++lines;
  }
  const size_t most = lines + size_text / piece_limit + 1;
  size_t size = 16;
  while (size < most + most / 2) size *= 2;
  slots_.reset(static_cast<uint32_t*>(std::calloc(size, sizeof(uint32_t))));
  if (!slots_) throw std::bad_alloc();
  mask_ = size - 1;
  // The slots are filled in a random order: each one is fetched from
  // memory `ahead` names before it is written, its hash kept till then.
  // A name listed again takes no slot: a lookup would stop at the first
  // one anyway, and a file of many equal names would otherwise make one
  // run of slots that every insertion walks to its end.
  constexpr size_t ahead = 16;
  uint64_t hashes[ahead];
  uint32_t offsets[ahead];
  uint32_t lengths[ahead];
  size_t waiting = 0;  // names hashed, not yet in the table
  auto insert = [&](size_t k) {
    const uint32_t tag = slot_tag(hashes[k]);
    const std::string_view name(text_.data() + offsets[k], lengths[k]);
    size_t i = hashes[k] & mask_;
    for (; slots_[i] != 0; i = (i + 1) & mask_)
      if ((slots_[i] & ~offset_mask) == tag && is_name_at((slots_[i] & offset_mask) - 1, name)) return;
    slots_[i] = tag | (offsets[k] + 1);
  };
  ByteScanner line_feeds(text_, '\n'), equals_signs(text_, '='), nuls(text_, '\0');
  for (size_t pos = 0; pos < size_text;) {
    // The piece: up to its line feed when that comes within piece_limit
    // bytes, else piece_limit bytes.
    const size_t lf = line_feeds.next(pos);
    const size_t end =
        lf < size_text && lf - pos < piece_limit ? lf + 1 : pos + std::min(size_text - pos, piece_limit);
    // Its name: all before the first '=', unless a NUL ends the piece first.
    if (text_[pos] != ';') {
      const size_t equals = equals_signs.next(pos);
      if (equals < end && nuls.next(pos) >= equals) {
        if (equals == pos) {
          has_empty_name_ = true;
        } else {
          const size_t k = waiting % ahead;
          if (waiting >= ahead) insert(k);
          hashes[k] = hash_of(std::string_view(text_.data() + pos, equals - pos));
          offsets[k] = uint32_t(pos);
          lengths[k] = uint32_t(equals - pos);
          __builtin_prefetch(&slots_[hashes[k] & mask_]);
          ++waiting;
        }
      }
    }
    pos = end;
  }
  for (size_t k = waiting > ahead ? waiting - ahead : 0; k < waiting; ++k) insert(k % ahead);
}

bool ListedNames::contains(std::string_view name) {
  if (is_name_at(next_piece_, name)) {
    next_piece_ = past_comments(piece_end(next_piece_));
    return true;
  }
  if (!indexed_) build_table();
  if (name.empty()) return has_empty_name_;
  const uint64_t hash = hash_of(name);
  const uint32_t tag = slot_tag(hash);
  for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
    const uint32_t slot = slots_[i];
    if (slot == 0) return false;
    if ((slot & ~offset_mask) != tag) continue;
    const size_t offset = (slot & offset_mask) - 1;
    if (is_name_at(offset, name)) {
      next_piece_ = past_comments(piece_end(offset));
      return true;
    }
  }
}
