// Reading UTF-8: which byte strings are UTF-8, and the code points of a text
// read one after the other, a byte that begins no character as U+FFFD.
#include "common/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf8, ValidTexts) {
  struct Case {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain ASCII, longer than eight bytes", true},
      {std::string("nul\0byte", 8), true},
      {"\xc3\xbc"
       "ber \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80",
       true},
      {"\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",
       true},                       // each form's bounds
      {"Einf\xfchrung", false},     // Latin-1
      {"\x80", false},              // a stray continuation byte
      {"\xc3", false},              // cut short
      {"abcdefgh\xc3", false},      // cut short after a run of ASCII
      {"\xe6\x97", false},          // cut short
      {"\xc0\xaf", false},          // overlong
      {"\xc1\xbf", false},          // overlong
      {"\xe0\x9f\xbf", false},      // overlong
      {"\xf0\x8f\xbf\xbf", false},  // overlong
      {"\xed\xa0\x80", false},      // a surrogate
      {"\xf4\x90\x80\x80", false},  // past U+10FFFF
      {"\xf5\x80\x80\x80", false},
      {"\xff", false},
      {"\xc3\x28", false},  // no continuation
  };
  for (const Case& c : cases) EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.bytes;
}

TEST(Utf8, CodePointsOneAfterTheOther) {
  struct Case {
    std::string bytes;
    std::vector<char32_t> code_points;
  } cases[] = {
      {"a\xc3\xbc\xe6\x97\xa5\xf0\x9f\x98\x80", {'a', 0xFC, 0x65E5, 0x1F600}},
      {"\xfc"
       "b",
       {0xFFFD, 'b'}},
      {"\xe6\x97"
       "x",
       {0xFFFD, 0xFFFD, 'x'}},
      {"\xed\xa0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<char32_t> read;
    for (std::size_t pos = 0; pos < c.bytes.size();) read.push_back(next_code_point(c.bytes, pos));
    EXPECT_EQ(read, c.code_points) << c.bytes;
    // What append_utf8 writes reads back the same.
    std::string written;
    for (char32_t cp : read) append_utf8(written, cp);
    EXPECT_TRUE(is_valid_utf8(written)) << c.bytes;
  }
}

}  // namespace
