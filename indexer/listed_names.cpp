#include "indexer/listed_names.h"

#include <functional>

namespace {

size_t hash_of(std::string_view name) { return std::hash<std::string_view>{}(name); }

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
  has_empty_name_ = false;
  size_t count = 0;
  for_each_listed_name(text_, [&](std::string_view) { ++count; });
  size_t size = 16;
  while (size < 2 * count) size *= 2;
  slots_.assign(size, std::string_view());
  mask_ = size - 1;
  for_each_listed_name(text_, [&](std::string_view name) { insert(name); });
}

void ListedNames::insert(std::string_view name) {
  if (name.empty()) {
    has_empty_name_ = true;
    return;
  }
  for (size_t i = hash_of(name) & mask_;; i = (i + 1) & mask_) {
    if (slots_[i].empty()) {
      slots_[i] = name;
      return;
    }
    if (slots_[i] == name) return;
  }
}

bool ListedNames::contains(std::string_view name) const {
  if (name.empty()) return has_empty_name_;
  if (slots_.empty()) return false;
  for (size_t i = hash_of(name) & mask_;; i = (i + 1) & mask_) {
    if (slots_[i].empty()) return false;
    if (slots_[i] == name) return true;
  }
}
