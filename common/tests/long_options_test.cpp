// The long options the console tools share: how they are taken out of the
// arguments, and what each tool does with them, run for real.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/testsupport/platform_expect.h"
#include "common/long_options.h"
#include "common/testsupport/run_program.h"

namespace {

// Each case checks both results of the call: the flags returned and the arguments left in the
// vector, whose order must hold. In the second case --version stands between two other arguments,
// and "a.htm" and "-w60" stay behind in that order.
TEST(LongOptions, TakenOutBeforeALoneDoubleDashOnly) {
  struct Case {
    std::vector<std::string> args;
    bool strict_allowed;
    LongOptions expected;
    std::vector<std::string> kept;
  } cases[] = {
      {{"--help"}, true, {true, false, false}, {}},
      {{"a.htm", "--version", "-w60"}, false, {false, true, false}, {"a.htm", "-w60"}},
      {{"--strict", "h.htm", "h.idx"}, true, {false, false, true}, {"h.htm", "h.idx"}},
      // Where a tool has no --strict, the argument reads as it always did.
      {{"--strict"}, false, {false, false, false}, {"--strict"}},
      // After "--" everything is a name.
      {{"--", "--help", "--strict"}, true, {false, false, false}, {"--", "--help", "--strict"}},
      {{"-help", "---help", "--HELP"}, true, {false, false, false}, {"-help", "---help", "--HELP"}},
  };
  for (Case& c : cases) {
    // The call takes the options out of the vector it is given, so it works on a copy. The
    // messages below print c.args[0], which must still be the argument as first written.
    std::vector<std::string> args = c.args;
    const LongOptions found = take_long_options(args, c.strict_allowed);
    EXPECT_EQ(found.help, c.expected.help) << c.args[0];
    EXPECT_EQ(found.version, c.expected.version) << c.args[0];
    EXPECT_EQ(found.strict, c.expected.strict) << c.args[0];
    EXPECT_EQ(args, c.kept) << c.args[0];
  }
}

struct Tool {
  const char* name;
  const char* path;
  const char* usage_start;  // the usage text's first line
};

// Each usage_start ends in a newline, so the comparison below covers the whole first line and
// fails if anything follows on it.
const Tool tools[] = {
    {"tocmaker", TOCMAKER_PATH, "tocmaker in_file out_file\n"},
    {"qzwrap", QZWRAP_PATH, "qzwrap [options] [AFN [AFN...]\n"},
    {"refscout", REFSCOUT_PATH, "refscout [afn [afn...]\n"},
};

// Every tool gets a new folder as its current one, so a file created under a relative name would
// show up in the check for emptiness at the end.
TEST(LongOptions, HelpAndVersionAnswerOnStandardOutputWithStatusZero) {
  for (const Tool& tool : tools) {
    kittest::TempDir dir;
    kittest::RunOptions options;
    options.cwd = dir.path();
    kittest::RunResult r = kittest::run_program(tool.path, {"--version"}, options);
    EXPECT_EQ(r.status, 0) << tool.name;
    // Here the expected text is put into console form, while the help test below turns the
    // captured output back into plain text. The cut to the length of usage_start therefore counts
    // plain characters.
    EXPECT_EQ(r.out, kittest::console_text(std::string(tool.name) + " " + KIT_VERSION + "\n"));
    EXPECT_EQ(r.err, "") << tool.name;

    r = kittest::run_program(tool.path, {"--help"}, options);
    EXPECT_EQ(r.status, 0) << tool.name;
    EXPECT_EQ(kittest::text_of_console(r.out).substr(0, std::string(tool.usage_start).size()),
              tool.usage_start);
    EXPECT_EQ(r.err, "") << tool.name;
    // Nothing is read or written: the folder stays empty.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << tool.name;
  }
}

TEST(LongOptions, StrictMakesAReportedProblemAFailedRun) {
  kittest::TempDir dir;
  // Two anchors, Intro and More. all.num has a number for both, some.num lacks More, and that gap
  // is the problem --strict has to turn into status 1.
  kittest::write_file(dir / "h.htm", "<h1><a name=\"Intro\"></a></h1><h2><a name=\"More\"></a></h2>");
  kittest::write_file(dir / "all.num", "Intro=1\nMore=2\n");
  kittest::write_file(dir / "some.num", "Intro=1\n");
  std::filesystem::create_directories(dir / "dead");
  std::filesystem::create_directories(dir / "clean");
  // gone.htm is never created, so this link is dead. The page in "clean" links to itself and so
  // has nothing to report.
  kittest::write_file(dir / "dead" / "a.htm", "<a href=\"gone.htm\">x</a>");
  kittest::write_file(dir / "clean" / "a.htm", "<a href=\"a.htm\">x</a>");
  kittest::RunOptions in_dir;
  in_dir.cwd = dir.path();
  // The cases below keep pointers to these three options, which must therefore live as long as the
  // loop does. The two copies differ from in_dir in their folder alone.
  kittest::RunOptions in_dead = in_dir, in_clean = in_dir;
  in_dead.cwd = dir / "dead";
  in_clean.cwd = dir / "clean";
  struct Case {
    const char* path;
    std::vector<std::string> args;
    const kittest::RunOptions* options;
    int status;
  } cases[] = {
      {TOCMAKER_PATH, {"h.htm", "h.idx", "-nsome.num"}, &in_dir, 0},
      {TOCMAKER_PATH, {"--strict", "h.htm", "h.idx", "-nsome.num"}, &in_dir, 1},
      {TOCMAKER_PATH, {"--strict", "h.htm", "h.idx", "-nall.num"}, &in_dir, 0},
      {TOCMAKER_PATH, {"--strict", "h.htm", "h.idx"}, &in_dir, 0},
      {REFSCOUT_PATH, {"-c"}, &in_dead, 0},
      {REFSCOUT_PATH, {"-c", "--strict"}, &in_dead, 1},
      {REFSCOUT_PATH, {"-c", "--strict"}, &in_clean, 0},
  };
  // The cases come in contrasts: the same problem without --strict gives 0 and with it 1, and
  // --strict without a problem gives 0 again. Without -n no number file is named, so the missing
  // number for More does not count.
  for (const Case& c : cases) {
    const kittest::RunResult r = kittest::run_program(c.path, c.args, *c.options);
    EXPECT_EQ(r.status, c.status) << c.path << " " << c.args[0] << " " << c.args.back();
  }
  // --strict changes the status only: the report is the same.
  const kittest::RunResult plain = kittest::run_program(REFSCOUT_PATH, {"-c"}, in_dead);
  const kittest::RunResult strict = kittest::run_program(REFSCOUT_PATH, {"-c", "--strict"}, in_dead);
  // Equal outputs alone would also hold if both runs printed nothing, so the next check makes sure
  // the dead link is really named.
  EXPECT_EQ(plain.out, strict.out);
  EXPECT_NE(plain.out.find("gone.htm"), std::string::npos);
}

}  // namespace
