// The scanner's byte search: the fast path and the portable one find the
// same first byte, wherever it lies against the 16-byte steps.
#include "common/byte_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(FindByte, FirstMatchWithinTheLength) {
  for (size_t length = 0; length <= 40; ++length) {
    for (size_t at = 0; at < 48; ++at) {
      // A second match after the first, and one right behind the length.
      std::string text(80, 'x');
      text[at] = '<';
      text[at + 17] = '<';
      text[length] = '<';
      const char* p = text.data();
      const char* expected = at < length ? p + at : nullptr;
      EXPECT_EQ(find_byte(p, length, '<'), expected) << length << " " << at;
      EXPECT_EQ(find_byte_portable(p, length, '<'), expected) << length << " " << at;
    }
  }
}

TEST(FindByte, BytesAboveSevenBitAndNul) {
  std::string text = std::string(20, 'a') + '\xff' + std::string(10, '\0') + '>';
  EXPECT_EQ(find_byte(text.data(), text.size(), '\xff'), text.data() + 20);
  EXPECT_EQ(find_byte(text.data(), text.size(), '\0'), text.data() + 21);
  EXPECT_EQ(find_byte(text.data(), text.size(), '>'), text.data() + 31);
  EXPECT_EQ(find_byte(text.data(), text.size(), 'b'), nullptr);
}

TEST(ByteMask, BothSearchesMarkTheSameBytes) {
  std::mt19937 rng(11);
  for (int i = 0; i < 2000; ++i) {
    char chunk[byte_mask_chunk];
    for (char& c : chunk) c = char(i < 1000 ? rng() : "\n=\0x\x8a\xbd"[rng() % 6]);
    for (char c : {'\n', '=', '\0', '\xbd'}) {
      const uint64_t fast = FastByteMask::of(chunk, c);
      const uint64_t portable = PortableByteMask::of(chunk, c);
      EXPECT_EQ(fast, portable);
      for (size_t b = 0; b < byte_mask_chunk; ++b) ASSERT_EQ((portable >> b) & 1, uint64_t(chunk[b] == c));
    }
  }
}

}  // namespace
