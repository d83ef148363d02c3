/*
 * Checks how lines of a reference file are taken apart. The suffix finder is held against a plain
 * case-blind search, the value parser and label recogniser against tables of expected results. The
 * two line readers run over streams made from byte strings, and both must cut an overlong line and
 * go on cleanly with the next.
 */
#include "common/testsupport/platform_expect.h"
#include "linkcheck/tests/oracle/plain_readers.h"
#include "linkcheck/reference_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/textscan.h"
#include "linkcheck/tests/oracle/straight_phases.h"

namespace {

TEST(ReferenceFile, LineSuffixFoundAsACaseBlindSearchFindsIt) {
  const char* cases[] = {
      "a.htm line#<12>",
      "a LINE#<5>",
      "x #< line#<3> line#<4>",
      "line#<1>",
      " line#<",
      " line#",
      "#< line#<2>",
      "ab line#<9",
      " Line#<x",
      "#<#<#< lInE#<7>",
      "",
      "no suffix",
      " line #<3>",
      "  line#< line#<",
  };
  for (const char* text : cases)
    EXPECT_EQ(find_line_suffix(text), find_text_nocase(text, line_suffix)) << text;
  // And on random texts of the characters that matter.
  const char alphabet[] = " lineLINE#<x";
  unsigned seed = 11;
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    for (int i = 0; i < 30; ++i) {
      seed = seed * 1103515245u + 12345u;
      // The low bits of this generator repeat in short cycles, so the pick uses the upper ones.
      // The minus one leaves out the alphabet's closing NUL, which would end the text early for
      // c_str().
      text += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
    }
    EXPECT_EQ(find_line_suffix(text.c_str()), find_text_nocase(text.c_str(), line_suffix)) << text;
  }
}

// The value ends where the first suffix begins, and the number is the digits right after "<": "a
// line#<12x> line#<3>" gives "a" and 12. Without a digit there the line is 0, yet the suffix is
// still cut off.
TEST(ReferenceFile, ParseValue) {
  const struct {
    const char* text;
    const char* value;
    int line;
  } cases[] = {
      {"a.htm line#<12>", "a.htm", 12},
      {"index.htm", "index.htm", 0},
      {"a LINE#<5>", "a", 5},
      {"a line#<12x> line#<3>", "a", 12},
      {"a line#<>", "a", 0},
      {" line#<7>", "", 7},
      {"", "", 0},
      {"a line#< 7>", "a", 0},
      {"a line#7", "a line#7", 0},
  };
  for (const auto& c : cases) {
    ParsedValue parsed = parse_value(c.text);
    EXPECT_EQ(parsed.value, c.value) << c.text;
    EXPECT_EQ(parsed.line, c.line) << c.text;
  }
}

// A label includes its blanks, seven characters in all: "mark:  " matches with nothing after it,
// "mark: " is one short. A tab does not count as a blank.
TEST(ReferenceFile, LabelsComparedWithoutCase) {
  const struct {
    const char* line;
    RecordLabel label;
  } cases[] = {
      {"cwd:   /x", RecordLabel::Cwd},        {"name:  a.htm", RecordLabel::Name},
      {"ref:   a.htm", RecordLabel::Ref},     {"REF:   a.htm", RecordLabel::Ref},
      {"Mark:  top", RecordLabel::Mark},      {"IMAGE: a.gif", RecordLabel::Image},
      {"mark:  ", RecordLabel::Mark},         {"mark: ", RecordLabel::None},
      {"ref:  a.htm", RecordLabel::None},     {"ref:", RecordLabel::None},
      {"---------------", RecordLabel::None}, {"", RecordLabel::None},
      {"ref:\t  a", RecordLabel::None},
  };
  for (const auto& c : cases) EXPECT_EQ(record_label_of(c.line), c.label) << c.line;
}

TEST(ReferenceFile, LongLinesKeepTheirFirst1999Characters) {
  // Lines around the buffer's size, each followed by a short one that must
  // come back whole.
  for (std::size_t length : {1997, 1998, 1999, 2000, 2001, 4500}) {
    const std::string content = std::string(length, 'z') + "\nref:   next\n" + std::string(length, 'q');
    FILE* f = kittest::bytes_stream(content);
    char buffer[record_buffer_size];
    std::vector<std::string> lines;
    while (read_reference_line(buffer, f)) lines.emplace_back(buffer);
    std::fclose(f);
    const std::size_t kept = std::min<std::size_t>(length, record_buffer_size - 1);
    const std::vector<std::string> expected = {std::string(kept, 'z'), "ref:   next", std::string(kept, 'q')};
    EXPECT_EQ(lines, expected) << length;
  }
}

// Of the 2500 y's 1999 come back; the other 501 must not turn up as a line of their own. Two
// suffixes in a row both go, since the cut is at the first.
TEST(ReferenceFile, RecordLinesAreCutAndTheRestOfALongLineIsPassedOver) {
  std::string content =
      "ref:   a.htm LINE#<3>\n" + std::string(2500, 'y') + "\nmark:  top line#<4> line#<5>\nlast";
  FILE* f = kittest::bytes_stream(content);
  char buffer[record_buffer_size];
  std::vector<std::string> lines;
  while (read_record_line(f, buffer)) lines.emplace_back(buffer);
  std::fclose(f);
  std::vector<std::string> expected = {"ref:   a.htm", std::string(1999, 'y'), "mark:  top", "last"};
  EXPECT_EQ(lines, expected);
}

}  // namespace
