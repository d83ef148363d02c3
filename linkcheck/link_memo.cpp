/*
 * Maps string keys to values in an open-addressing hash table with linear probing. find_or_add
 * keeps at most half the slots taken, so a probe ends at the key or at an empty slot. A key of up
 * to inline_size bytes lies in its slot, a longer one in long_keys_ at the same index, so both
 * vectors must keep one size.
 */
#include "linkcheck/link_memo.h"

#include <cstring>
#include <functional>

namespace {

std::size_t hash_of(std::string_view key) { return std::hash<std::string_view>{}(key); }

}  // namespace

bool LinkMemo::holds(std::size_t index, std::uint32_t hash, std::string_view key) const {
  const Slot& slot = slots_[index];
  if (slot.hash != hash) return false;
  if (slot.tag == long_key) return long_keys_[index] == key;
  return slot.tag == key.size() + 1 && std::memcmp(slot.text, key.data(), key.size()) == 0;
}

void LinkMemo::place(std::size_t index, std::uint32_t hash, std::string_view key, LinkMemoValue value) {
  Slot& slot = slots_[index];
  slot.hash = hash;
  slot.value = value;
  if (key.size() <= inline_size) {
    slot.tag = std::uint8_t(key.size() + 1);
    std::memcpy(slot.text, key.data(), key.size());
  } else {
    slot.tag = long_key;
    long_keys_[index].assign(key);
  }
}

void LinkMemo::grow() {
  std::vector<Slot> old_slots(slots_.empty() ? 64 : slots_.size() * 2);
  std::vector<std::string> old_long(old_slots.size());
  old_slots.swap(slots_);
  old_long.swap(long_keys_);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = 0; i < old_slots.size(); ++i) {
    const Slot& slot = old_slots[i];
    if (slot.tag == empty) continue;
    const std::string_view key =
        slot.tag == long_key ? std::string_view(old_long[i]) : std::string_view(slot.text, slot.tag - 1u);
    // Hashed again from the key, since the slot keeps only the folded 32 bits, not the low bits
    // that pick the index.
    std::size_t index = hash_of(key) & mask;
    while (slots_[index].tag != empty) index = (index + 1) & mask;
    place(index, slot.hash, key, slot.value);
  }
}

std::pair<LinkMemoValue*, bool> LinkMemo::find_or_add(std::string_view key) {
  // With 64 slots the 33rd key makes the table grow (66 > 64). This comes before the lookup, so
  // even a call for a known key may move the slots and leave earlier value pointers dangling.
  if ((size_ + 1) * 2 > slots_.size()) grow();
  const std::size_t full_hash = hash_of(key);
  const auto hash = std::uint32_t(full_hash >> 32 ^ full_hash);
  const std::size_t mask = slots_.size() - 1;
  std::size_t index = full_hash & mask;
  for (;; index = (index + 1) & mask) {
    if (slots_[index].tag == empty) break;
    if (holds(index, hash, key)) return {&slots_[index].value, false};
  }
  place(index, hash, key, {});
  ++size_;
  return {&slots_[index].value, true};
}

const LinkMemoValue* LinkMemo::find(std::string_view key) const {
  // With no slots the mask would wrap to all ones and the probe would read out of bounds.
  if (slots_.empty()) return nullptr;
  const std::size_t full_hash = hash_of(key);
  const auto hash = std::uint32_t(full_hash >> 32 ^ full_hash);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t index = full_hash & mask;; index = (index + 1) & mask) {
    if (slots_[index].tag == empty) return nullptr;
    if (holds(index, hash, key)) return &slots_[index].value;
  }
}
