/*
 * Checks the case tests on texts with percent escapes, and the layout of a complaint line in the
 * plain report. The case tests run over a table, while report_with writes one complaint through a
 * ReportWriter and returns it without the rule line before it.
 */
#include "common/testsupport/platform_expect.h"
#include "linkcheck/check_rules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/ascii.h"
#include "linkcheck/report_writer.h"

namespace {

TEST(CheckRules, UpperAndLowerCase) {
  // The two functions differ on escapes. In "A%2fB.HTM" the only lower-case letter is the 'f' of
  // the escape, and ascii_has_lower counts it, while has_upper_outside_escapes passes over the 'F'
  // of "a%2Fb.htm".
  const struct {
    const char* text;
    bool upper;
    bool lower;
  } cases[] = {
      {"a%2Fb.htm", false, true},  // the escape is passed over
      {"A%2fB.HTM", true, true},  {"%41", false, false},
      {"%A", true, false},                                     // fewer than two characters after '%'
      {"a%2", false, true},       {"%%AB", true, false},       // "%%A" is one escape, then "B"
      {"123.GIF", true, false},   {"\xc3\xa9", false, false},  // only ASCII letters count
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(has_upper_outside_escapes(c.text), c.upper) << c.text;
    EXPECT_EQ(ascii_has_lower(c.text), c.lower) << c.text;
  }
  // No text at all.
  EXPECT_FALSE(has_upper_outside_escapes(std::string_view()));
  EXPECT_FALSE(ascii_has_lower(std::string_view()));
}

std::string report_with(int indent, const std::string& file, int line) {
  kittest::WrittenBytes written;
  ReportWriter report;
  report.start(written.stream(), ReportFormat::plain, indent);
  report.complaint({file, line, false, "intro.htm"}, "couldn't find \"intro.htm\"");
  return written.finish().substr(std::string("---------------\n").size());
}

TEST(CheckRules, ReportPadsThePrefixToTheIndent) {
  // "index.htm (12):" has 15 characters, so 10 blanks bring the text to column 25.
  EXPECT_EQ(report_with(25, "index.htm", 12), "index.htm (12):          couldn't find \"intro.htm\"\n");
  EXPECT_EQ(report_with(40, "index.htm", 5),
            "index.htm (5): " + std::string(25, ' ') + "couldn't find \"intro.htm\"\n");
  EXPECT_EQ(report_with(0, "index.htm", 5), "index.htm (5): couldn't find \"intro.htm\"\n");
  // A negative indent acts as 0, and one blank still parts prefix and text.
  EXPECT_EQ(report_with(-7, "index.htm", 5), "index.htm (5): couldn't find \"intro.htm\"\n");
  // The prefix has 25 characters, more than the indent of 10: it is kept whole, with one blank
  // after it.
  EXPECT_EQ(report_with(10, "a-very-long-name.htm", 5),
            "a-very-long-name.htm (5): couldn't find \"intro.htm\"\n");
  EXPECT_EQ(report_with(25, "x.htm", -3), "x.htm (-3):              couldn't find \"intro.htm\"\n");
}

}  // namespace
