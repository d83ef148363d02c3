#include "indexer/listed_names.h"

#include <cstring>
#include <new>

namespace {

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

template <typename Visit>
void for_each_listed_name(std::string_view text, Visit visit) {
  constexpr size_t piece_limit = 199;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t line_end = text.find('\n', pos);
    size_t piece_end = line_end == std::string_view::npos ? text.size() : line_end + 1;
    if (piece_end - pos > piece_limit) piece_end = pos + piece_limit;
    std::string_view piece = text.substr(pos, piece_end - pos);
    pos = piece_end;
    piece = piece.substr(0, piece.find('\0'));
    if (!piece.empty() && piece[0] == ';') continue;
    size_t equals = piece.find('=');
    if (equals != std::string_view::npos) visit(piece.substr(0, equals));
  }
}

}  // namespace

void ListedNames::assign(std::string text) {
  text_ = std::move(text);
  names_.clear();
  has_empty_name_ = false;
  next_ = 0;
  // At most one name a line, or a piece of a long line; reserving that
  // spares the copies of a growing array.
  size_t lines = 0;
  for (const char* p = text_.data(); (p = static_cast<const char*>(std::memchr(
                                          p, '\n', size_t(text_.data() + text_.size() - p))));
       ++p)
    ++lines;
  names_.reserve(lines + text_.size() / 199 + 1);
  for_each_listed_name(text_, [&](std::string_view name) {
    if (name.empty())
      has_empty_name_ = true;
    else
      names_.push_back(Name{uint32_t(name.data() - text_.data()), uint32_t(name.size())});
  });
  size_t size = 16;
  while (size < 2 * names_.size()) size *= 2;
  slots_.reset(static_cast<uint64_t*>(std::calloc(size, sizeof(uint64_t))));
  if (!slots_) throw std::bad_alloc();
  mask_ = size - 1;
  // The slots are filled in a random order: each one is fetched from
  // memory `ahead` names before it is written, its hash kept till then.
  constexpr size_t ahead = 16;
  uint64_t hashes[ahead];
  const size_t count = names_.size();
  for (size_t i = 0; i < count + ahead; ++i) {
    if (i >= ahead) insert(uint32_t(i - ahead), hashes[i % ahead]);
    if (i < count) {
      hashes[i % ahead] = hash_of(name_at(i));
      __builtin_prefetch(&slots_[hashes[i % ahead] & mask_]);
    }
  }
}

void ListedNames::insert(uint32_t index, uint64_t hash) {
  size_t i = hash & mask_;
  while (slots_[i] != 0) i = (i + 1) & mask_;
  slots_[i] = (hash & ~uint64_t(0xffffffff)) | (uint64_t(index) + 1);
}

bool ListedNames::contains(std::string_view name) {
  if (name.empty()) return has_empty_name_;
  if (next_ < names_.size() && name_at(next_) == name) {
    ++next_;
    return true;
  }
  if (!slots_) return false;
  const uint64_t hash = hash_of(name);
  const uint64_t tag = hash & ~uint64_t(0xffffffff);
  for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
    const uint64_t slot = slots_[i];
    if (slot == 0) return false;
    if ((slot & ~uint64_t(0xffffffff)) != tag) continue;
    const size_t index = (slot & 0xffffffff) - 1;
    if (name_at(index) == name) {
      next_ = index + 1;
      return true;
    }
  }
}
