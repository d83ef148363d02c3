/*
 * Drives a StringTable and a std::map through the same random lookups and insertions and compares
 * them in every round. A key is first looked up, then found or added; a new entry must start
 * zeroed and is filled with values that later rounds check.
 */
#include "linkcheck/string_table.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace {

// Against a std::map: keys short and long, sharing beginnings, differing
// in one byte or in length only, each found again with its value.
TEST(StringTable, FindsEveryKeyAgainAndNoOther) {
  std::mt19937 random(3);
  std::map<std::string, StringTableValue> expected;
  StringTable memo;
  const std::string stems[] = {"", "p000123.htm#m", "a-rather-long-page-name.html#section-"};
  for (int round = 0; round < 20000; ++round) {
    std::string key = stems[random() % 3] + std::to_string(random() % 3000);
    // About one key in five gets a trailing NUL, so "12" and "12\0" must stay separate entries;
    // comparing keys as C strings would merge them.
    if (random() % 5 == 0) key.push_back('\0');
    auto known = expected.find(key);
    const StringTableValue* held = memo.find(key);
    ASSERT_EQ(held == nullptr, known == expected.end()) << key;
    if (held) {
      EXPECT_EQ(held->first, known->second.first) << key;
    }
    auto [value, added] = memo.find_or_add(key);
    ASSERT_EQ(added, known == expected.end()) << key;
    if (added) {
      EXPECT_EQ(value->first, 0u);
      EXPECT_EQ(value->count, 0u);
      *value = {std::uint32_t(round), std::uint32_t(key.size())};
      expected.emplace(key, *value);
    } else {
      EXPECT_EQ(value->first, known->second.first) << key;
      EXPECT_EQ(value->count, known->second.count) << key;
    }
  }
  EXPECT_EQ(memo.size(), expected.size());
}

}  // namespace
