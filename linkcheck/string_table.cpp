/*
 * An open-addressing hash table with linear probing. find_or_add and find start at the slot given
 * by the low bits of the hash and step forward until holds matches or an empty slot ends the
 * search. Nothing is ever removed, so an empty slot proves that the key is absent.
 */
#include "linkcheck/string_table.h"

#include <cstring>
#include <functional>

namespace {

std::uint32_t hash_of(std::string_view key) {
  const std::size_t full = std::hash<std::string_view>{}(key);
  return std::uint32_t(full >> 32 ^ full);
}

}  // namespace

bool StringTable::holds(const Slot& slot, std::uint32_t hash, std::string_view key) const {
  if (slot.hash != hash) return false;
  // This test has to come first: a 254-byte key would give 255, the long_key tag, in the
  // comparison below.
  if (slot.tag == long_key) {
    std::uint32_t at = 0;
    std::memcpy(&at, slot.text, sizeof at);
    return long_keys_[at] == key;
  }
  // Equal tags mean equal lengths, at most 19 bytes, so the comparison stays inside `text`.
  return slot.tag == key.size() + 1 && std::memcmp(slot.text, key.data(), key.size()) == 0;
}

void StringTable::place(Slot& slot, std::uint32_t hash, std::string_view key) {
  slot.hash = hash;
  slot.value = {};
  if (key.size() <= inline_size) {
    slot.tag = std::uint8_t(key.size() + 1);
    std::memcpy(slot.text, key.data(), key.size());
  } else {
    slot.tag = long_key;
    const auto at = std::uint32_t(long_keys_.size());
    long_keys_.emplace_back(key);
    std::memcpy(slot.text, &at, sizeof at);
  }
}

void StringTable::grow() {
  std::vector<Slot> old_slots(slots_.empty() ? 64 : slots_.size() * 2);
  old_slots.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old_slots) {
    if (slot.tag == empty) continue;
    // The keys are known to differ, so only a free slot is sought.
    std::size_t index = slot.hash & mask;
    while (slots_[index].tag != empty) index = (index + 1) & mask;
    slots_[index] = slot;
  }
}

std::pair<StringTableValue*, bool> StringTable::find_or_add(std::string_view key) {
  // With 64 slots the 33rd key triggers growth (33 * 2 > 64). Slots move then, which ends earlier
  // pointers; the free half also ends every probe.
  if ((size_ + 1) * 2 > slots_.size()) grow();
  const std::uint32_t hash = hash_of(key);
  const std::size_t mask = slots_.size() - 1;
  std::size_t index = hash & mask;
  for (;; index = (index + 1) & mask) {
    if (slots_[index].tag == empty) break;
    if (holds(slots_[index], hash, key)) return {&slots_[index].value, false};
  }
  place(slots_[index], hash, key);
  ++size_;
  return {&slots_[index].value, true};
}

const StringTableValue* StringTable::find(std::string_view key) const {
  // Without slots the mask would wrap around and index nothing.
  if (slots_.empty()) return nullptr;
  const std::uint32_t hash = hash_of(key);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
    if (slots_[index].tag == empty) return nullptr;
    if (holds(slots_[index], hash, key)) return &slots_[index].value;
  }
}
