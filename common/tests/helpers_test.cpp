// The small helpers every tool shares: case folding, whole numbers, text
// formatting and temporary files.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "common/ascii.h"
#include "common/integers.h"
#include "common/temp_file.h"
#include "common/testsupport/run_program.h"
#include "common/text_format.h"

namespace fs = std::filesystem;

namespace {

TEST(Ascii, FoldsOnlyAsciiLetters) {
  // '@' and '[' are the neighbours of 'A' and 'Z', so a folding range too wide by one would show
  // here.
  EXPECT_EQ(ascii_lowered("Index.HTM@[`{"), "index.htm@[`{");
  EXPECT_EQ(ascii_lowered("\xc9\xe9"), "\xc9\xe9");  // Latin-1 letters stay
  EXPECT_TRUE(ascii_equal_nocase("Main_Screen", "main_SCREEN"));
  EXPECT_FALSE(ascii_equal_nocase("\xc9", "\xe9"));
  EXPECT_FALSE(ascii_equal_nocase("a", "ab"));
  EXPECT_TRUE(ascii_starts_with_nocase("HREF=x", "href"));
  EXPECT_FALSE(ascii_starts_with_nocase("hr", "href"));
  EXPECT_TRUE(ascii_ends_with_nocase("page.B~K", ".b~k"));
  EXPECT_FALSE(ascii_ends_with_nocase("k", ".b~k"));
  EXPECT_TRUE(ascii_has_lower("ABc"));
  EXPECT_FALSE(ascii_has_lower("AB1"));
}

// Case decides only when the folded texts are equal. Plain byte order would put "Banana" (0x42)
// before "apple" (0x61).
TEST(Ascii, CompareOrdersCaseBlindThenByBytes) {
  EXPECT_LT(ascii_compare_nocase("apple", "Banana"), 0);
  EXPECT_GT(ascii_compare_nocase("b", "A"), 0);
  EXPECT_LT(ascii_compare_nocase("ab", "abc"), 0);
  EXPECT_LT(ascii_compare_nocase("A", "a"), 0);  // tie: byte order
  EXPECT_EQ(ascii_compare_nocase("same", "same"), 0);
  // '_' (0x5F) sorts after the folded letters' upper-case range but before
  // the lower-case one: folding to lower case puts it before 'a'.
  EXPECT_LT(ascii_compare_nocase("_x", "Ax"), 0);
}

// Clamping is tried at two widths: 99999999999 is too large for a 32-bit int but fits 64 bits,
// while the thirty-digit number overflows those as well. Text without a leading number gives 0,
// and whatever follows the digits is ignored.
TEST(Integers, SaturatingParseReadsLikeStrtolWithinInt) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"60", 60},
      {"  -5x", -5},
      {"+7", 7},
      {"", 0},
      {"abc", 0},
      {"\t\n12", 12},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"123456789012345678901234567890", INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_int_saturating(c.text), c.value) << c.text;
}

// The limit itself is accepted and one more is refused. Unlike the saturating parse, a number too
// large is turned down, not clamped, and so are signs, blanks and trailing text.
TEST(Integers, WholeDecimalTakesDigitsOnlyWithinTheLimit) {
  EXPECT_EQ(parse_whole_decimal("1175212800", LLONG_MAX), 1175212800LL);
  EXPECT_EQ(parse_whole_decimal("0", 10), 0);
  EXPECT_EQ(parse_whole_decimal("10", 10), 10);
  EXPECT_FALSE(parse_whole_decimal("11", 10));
  for (const char* bad : {"", "-1", "+1", " 1", "1 ", "1x", "99999999999999999999"})
    EXPECT_FALSE(parse_whole_decimal(bad, LLONG_MAX)) << bad;
}

TEST(TextFormat, GrowsBeyondItsFirstBuffer) {
  EXPECT_EQ(format_text("%s=%d", "w", 60), "w=60");
  const std::string long_text(1000, 'x');
  // Comparing the whole result, closing bracket included, shows a cut at the end as well as a
  // wrong start.
  EXPECT_EQ(format_text("<%s>", long_text.c_str()), "<" + long_text + ">");
}

TEST(TempFile, WritesContentWithTheLineEndsAsked) {
  kittest::TempDir dir;
  // Temporary names are made in the current folder, so the test steps into its own and goes back
  // before the checks; later tests would otherwise start in a folder that is gone.
  const fs::path saved = fs::current_path();
  fs::current_path(dir.path());
  TempNames names;
  const TempFile plain = write_temp_file(names, "a\nb\r\n", LineEnds::as_given);
  const TempFile crlf = write_temp_file(names, "a\nb\n", LineEnds::crlf);
  // Empty content skips the write call, yet the file must exist and count as written.
  const TempFile empty = write_temp_file(names, "", LineEnds::crlf);
  fs::current_path(saved);
  EXPECT_EQ(plain.name, "AAAAAAA~.Q~Z");
  EXPECT_EQ(crlf.name, "AAAAAAB~.Q~Z");
  EXPECT_TRUE(plain.written && crlf.written && empty.written);
  EXPECT_EQ(kittest::read_file(dir / plain.name), "a\nb\r\n");
  EXPECT_EQ(kittest::read_file(dir / crlf.name), "a\r\nb\r\n");
  EXPECT_EQ(kittest::read_file(dir / empty.name), "");
}

}  // namespace
