// Tests of groomcore's pieces that the end-to-end runs reach only indirectly.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <random>
#include <string>

#include "common/testsupport/run_program.h"
#include "groomer/command_line.h"
#include "groomer/groom_state.h"
#include "groomer/replace_file.h"
#include "groomer/rewrite_pass.h"

namespace {

// The value of -w, as the command line gives it to the run.
int read_margin(const std::string& text) {
  std::string program = "qzwrap", option = "-w" + text, pattern = "a.htm";
  char* argv[] = {program.data(), option.data(), pattern.data()};
  GroomOptions options;
  const CommandLine line = parse_command_line(3, argv, options);
  EXPECT_FALSE(line.show_usage) << text;
  return options.margin;
}

TEST(QzwrapReadMargin, ParsesLikeTheCommandLineSays) {
  struct Row {
    const char* text;
    int value;
  } rows[] = {{"60", 60},  {"  60", 60}, {"-5", -5},  {"+7x", 7},
              {"", 0},     {"abc", 0},   {"12ab3", 12}, {"99999999999999", INT_MAX}};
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
  } rows[] = {{"page.htm", "page.b~k"},  {"page.html", "page.b~k"},
              {"page", "page.b~k"},      {"a.b.c", "a.b.b~k"},
              {"dir.d/page", "dir.d/page.b~k"}, {"dir.d/page.htm", "dir.d/page.b~k"}};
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
const char* const pieces[] = {
    "<p>", "<P class=x>", "<a href=\"x\">", "<A\r\nhref=y>", "</a>", "<img src=\"a&b\" alt='q r'>",
    "<!-- QZVDONTWRAP -->", "<!-- $QZV$:UNCURLY -->", "<!-- $QZV$:CURLY -->", "&nbsp;",
    "&#147;", "&#148;", "&quot;", "&amp;", "\"", "'", " ", "  ", "\t", "\r\n", "\n", "\r",
    "\f", std::string_view("\0", 1).data(), "word", "<", ">", "<font\r\n\r\nsize=2>",
    "<b", "x\xe9y"};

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
    GroomOptions& o = run.options;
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

}  // namespace
