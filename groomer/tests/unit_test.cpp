// Tests of groomcore's pieces that the end-to-end runs reach only indirectly.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <random>
#include <string>

#include "common/testsupport/run_program.h"
#include "common/byte_search.h"
#include "groomer/command_line.h"
#include "groomer/groom_state.h"
#include "groomer/markers.h"
#include "groomer/replace_file.h"
#include "groomer/rewrite_pass.h"

namespace {

// The value of -w, as the command line gives it to the run.
int read_margin(const std::string& text) {
  const CommandLine<GroomSettings> line = read_command_line({"-w" + text, "a.htm"});
  EXPECT_FALSE(line.show_usage) << text;
  return line.settings.margin;
}

TEST(QzwrapReadMargin, ParsesLikeTheCommandLineSays) {
  struct Row {
    const char* text;
    int value;
  } rows[] = {{"60", 60}, {"  60", 60}, {"-5", -5},    {"+7x", 7},
              {"", 0},    {"abc", 0},   {"12ab3", 12}, {"99999999999999", INT_MAX}};
  for (const Row& row : rows) EXPECT_EQ(read_margin(row.text), row.value) << row.text;
}

// The first replacement of a file moves the original to the path without
// its extension (the last '.' of the file name) plus ".b~k".
TEST(QzwrapBackupName, FirstReplacementKeepsTheOriginalUnderTheBackupName) {
  kittest::TempDir dir;
  std::filesystem::create_directory(dir / "dir.d");
  struct Row {
    const char* path;
    const char* backup;
  } rows[] = {
      {"page.htm", "page.b~k"}, {"page.html", "page.b~k"},        {"page", "page.b~k"},
      {"a.b.c", "a.b.b~k"},     {"dir.d/page", "dir.d/page.b~k"}, {"dir.d/page.htm", "dir.d/page.b~k"}};
  for (const Row& row : rows) {
    const std::string path = (dir / row.path).string();
    const std::string temp = (dir / "AAAAAAA~.Q~Z").string();
    kittest::write_file(path, "before");
    kittest::write_file(temp, "after");
    GroomRun run;
    replace_with_backup(run, path, temp);
    EXPECT_EQ(kittest::read_file(path), "after") << row.path;
    EXPECT_EQ(kittest::read_file(dir / row.backup), "before") << row.path;
    EXPECT_FALSE(std::filesystem::exists(temp)) << row.path;
    std::filesystem::remove(dir / row.backup);
  }
}

TEST(QzwrapScratchFiles, KitExtensionsInAnyCase) {
  EXPECT_TRUE(is_kit_scratch_file("a.b~k"));
  EXPECT_TRUE(is_kit_scratch_file("dir/AAAAAAA~.Q~Z"));
  EXPECT_TRUE(is_kit_scratch_file("x.B~K"));
  EXPECT_FALSE(is_kit_scratch_file("a.htm"));
  EXPECT_FALSE(is_kit_scratch_file("b~k"));
}

// Pieces of pages that exercise every token kind, including look-aheads cut
// by the end of input; no lone '&' (a long one ends the run).
const char* const pieces[] = {"<p>",
                              "<P class=x>",
                              "<a href=\"x\">",
                              "<A\r\nhref=y>",
                              "</a>",
                              "<img src=\"a&b\" alt='q r'>",
                              "<!-- QZVDONTWRAP -->",
                              "<!-- $QZV$:UNCURLY -->",
                              "<!-- $QZV$:CURLY -->",
                              "&nbsp;",
                              "&#147;",
                              "&#148;",
                              "&quot;",
                              "&amp;",
                              "\"",
                              "'",
                              " ",
                              "  ",
                              "\t",
                              "\r\n",
                              "\n",
                              "\r",
                              "\f",
                              std::string_view("\0", 1).data(),
                              "word",
                              "<",
                              ">",
                              "<font\r\n\r\nsize=2>",
                              "<b",
                              "x\xe9y"};

std::string random_page(std::mt19937& rng) {
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(1, 200);
  std::string page;
  for (int n = length(rng); n > 0; --n) {
    const std::size_t i = pick(rng);
    if (pieces[i][0] == '\0')
      page.push_back('\0');
    else
      page += pieces[i];
  }
  return page;
}

// A pass that reports no change must give back its input byte for byte,
// whatever the look-aheads and the squeeze did on the way.
TEST(QzwrapRewritePass, UnchangedPassGivesBackItsInput) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 3000; ++round) {
    GroomRun run;
    run.options.margin = 1 << 20;  // breaks inside tags would not count as changes
    run.options.fix_link_space = false;
    run.options.squeeze_crlf = round % 3 == 0;
    run.options.remove_indents = round % 2 == 0;
    run.options.cute_quotes = round % 5 != 0;
    run.after_line_end = round % 7 == 0;
    run.crlf_squeeze_on = round % 4 == 0;
    GroomState s;
    s.run = &run;
    s.input = random_page(rng);
    rewrite_pass(s);
    ASSERT_LE(s.out_pos, s.output.size());
    ASSERT_EQ(s.in_pos, s.input.size());
    if (!s.changed) {
      ASSERT_EQ(s.output.substr(0, s.out_pos), s.input) << "round " << round;
    }
  }
}

// With every correction switched off, grooming is a copy.
TEST(QzwrapRewritePass, NothingSwitchedOnCopiesEveryByte) {
  std::mt19937 rng(7);
  for (int round = 0; round < 1000; ++round) {
    GroomRun run;
    GroomSettings& o = run.options;
    o.margin = 1 << 20;
    o.cute_quotes = o.remove_indents = o.fix_link_space = o.date_stamp = false;
    o.dump_editor_junk = false;
    GroomState s;
    s.run = &run;
    s.input = random_page(rng);
    rewrite_pass(s);
    ASSERT_FALSE(s.changed) << "round " << round;
    ASSERT_EQ(s.output.substr(0, s.out_pos), s.input) << "round " << round;
  }
}

// The 16-byte searches and the byte-at-a-time ones find the same byte, the
// one the definitions name, wherever it stands in a block.
TEST(QzwrapByteScan, FastAndPortableSearchesAgree) {
  const auto running = [](unsigned char c) {
    return c == ' ' || c == '\t' || (c > 32 && c != '<' && c != '>' && c != '&' && c != '"' && c != '\'');
  };
  const auto tag_stop = [](char c) { return c == '>' || c == '<' || c == '\r' || c == '\n'; };
  const std::string alphabet = std::string("ab \t<>&\"'\r\n\x01\x1f\x7f\x80\xff!~") + '\0';
  std::mt19937 rng(31);
  for (int round = 0; round < 20000; ++round) {
    std::string text(rng() % 70, 'x');
    const int stops = rng() % 3;
    for (char& c : text)
      if (stops == 0 || rng() % (stops * 16) == 0) c = alphabet[rng() % alphabet.size()];
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* expected = begin;
    while (expected < end && running(static_cast<unsigned char>(*expected))) ++expected;
    EXPECT_EQ(skip_running_text(begin, end), expected) << round;
    EXPECT_EQ(skip_running_text_portable(begin, end), expected) << round;
    expected = begin;
    while (expected < end && !tag_stop(*expected)) ++expected;
    EXPECT_EQ(find_tag_stop(begin, end), expected) << round;
    EXPECT_EQ(find_tag_stop_portable(begin, end), expected) << round;
  }
}

// A tag that no rule touches breaks at its blanks past the margin, outside
// double-quoted values, and never at the first token after its '<'; a
// no-wrap region keeps it whole. The pass writes what it breaks even when
// nothing else changed.
TEST(QzwrapRewritePass, TagsBreakAtTheirBlanksPastTheMargin) {
  struct Row {
    int margin;
    const char* input;
    const char* output;
  } rows[] = {
      {10, "word <img src=\"a b\" alt=x  y z> end", "word <img src=\"a b\"\r\nalt=x  y z>\r\nend"},
      {5, "word <img src=\"a b\" alt=x  y z> end", "word <img\r\nsrc=\"a b\"\r\nalt=x\r\n y z>\r\nend"},
      {3, "< \"x y\" z w> tail", "< \"x y\"\r\nz w>\r\ntail"},
      {3, "<\x01\"a b\" c d>", "<\x01\"a\r\nb\" c d>"},
      {3, "<\x01 b c>", "<\x01 b\r\nc>"},
      {5, "<!-- QZVDONTWRAP --><img a b c d e f> g h", "<!-- QZVDONTWRAP --><img a b c d e f> g h"},
      {4, "ab<x \"\" y \" z \" w>", "ab<x\r\n\"\" y\r\n\" z \"\r\nw>"},
      {2, "<x <y a b> c d>", "<x\r\n<y\r\na b>\r\nc d>"},
  };
  for (const Row& row : rows) {
    GroomRun run;
    run.options.margin = row.margin;
    GroomState s;
    s.run = &run;
    s.input = row.input;
    rewrite_pass(s);
    EXPECT_EQ(s.output.substr(0, s.out_pos), row.output) << row.margin << " " << row.input;
  }
}

// The quick test before the marker and editor tests lets every one of
// those texts through, in any case, and stops tags that start otherwise.
TEST(QzwrapMarkers, QuickTestPassesEveryKitText) {
  for (std::string_view text :
       {nowrap_marker, datetime_marker, close_marker, uncurly_marker, curly_marker, editor_comment_image})
    EXPECT_TRUE(tag_may_be_kit_text(text)) << text;
  for (const char* tag : {"<comment xmlns=\"x\">", "<IMG SRC=\"x\">", "<!x>", "<", "<Comment>"})
    EXPECT_TRUE(tag_may_be_kit_text(tag)) << tag;
  for (const char* tag : {"<p>", "<a href=x>", "</a>", "<b>", "<\nimg>", "< comment>", "<>"})
    EXPECT_FALSE(tag_may_be_kit_text(tag)) << tag;
}

}  // namespace
