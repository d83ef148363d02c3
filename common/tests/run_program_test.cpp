// The test support's program runner: arguments, standard streams, exit
// status, environment and folder reach the program as given.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/testsupport/platform_expect.h"
#include "common/testsupport/run_program.h"

using kittest::console_text;
using kittest::run_program;

namespace {

TEST(RunProgram, PassesArgumentsIntact) {
  // These are arguments that a shell or the building of a Windows command line could change:
  // blanks, an empty one, wildcards, a quote, and backslashes at the end, where they could escape
  // a closing quote.
  const std::vector<std::string> args = {
      "plain",         "with blank",  "",          "a?b", "*.htm", "-x", "/o", "quote\"inside",
      "back\\slash\\", "trailing \\", "tab\there",
  };
  kittest::RunResult r = run_program(KIT_PROBE_PATH, args);
  // The probe returns its argument count, here 11, so an argument split, dropped or expanded into
  // file names shows in the status too.
  EXPECT_EQ(r.status, int(args.size()));
  std::string expected;
  for (const std::string& arg : args) expected += "[" + arg + "]\n";
  // Only the start is compared, because the probe goes on to print its folder, KIT_PROBE and its
  // input.
  EXPECT_EQ(r.out.substr(0, console_text(expected).size()), console_text(expected));
}

TEST(RunProgram, FeedsInputAndKeepsTheOutputsApart) {
  kittest::RunOptions options;
  options.input = "first line\nsecond\n";
  kittest::RunResult r = run_program(KIT_PROBE_PATH, {}, options);
  EXPECT_EQ(r.status, 0);
  // Two newlines at the end: one closes the input itself, the other is added by the probe.
  EXPECT_NE(r.out.find(console_text("input=first line\nsecond\n\n")), std::string::npos) << r.out;
  EXPECT_EQ(r.err, console_text("to standard error\n"));
}

TEST(RunProgram, SetsEnvironmentAndFolder) {
  kittest::TempDir dir;
  // Set in the test's own process, so that the first run shows what a program inherits, and the
  // later ones that options.env and unset_env win over it.
  kittest::set_env("KIT_PROBE", "inherited");
  kittest::RunResult inherited = run_program(KIT_PROBE_PATH, {});
  kittest::RunOptions options;
  options.cwd = dir.path();
  options.env["KIT_PROBE"] = "set here";
  kittest::RunResult set = run_program(KIT_PROBE_PATH, {}, options);
  // Emptied so that the third run tests the removal alone.
  options.env.clear();
  options.unset_env = {"KIT_PROBE"};
  kittest::RunResult unset = run_program(KIT_PROBE_PATH, {}, options);
  kittest::unset_env("KIT_PROBE");
  EXPECT_NE(inherited.out.find(console_text("KIT_PROBE=inherited\n")), std::string::npos);
  EXPECT_NE(set.out.find(console_text("KIT_PROBE=set here\n")), std::string::npos);
  EXPECT_NE(unset.out.find(console_text("KIT_PROBE=(unset)\n")), std::string::npos);
  EXPECT_NE(set.out.find(console_text("cwd=" + dir.str() + "\n")), std::string::npos) << set.out;
}

TEST(RunProgram, SendsStandardOutputToAFile) {
  kittest::TempDir dir;
  kittest::RunOptions options;
  options.stdout_path = (dir / "out.txt").string();
  kittest::RunResult r = run_program(KIT_PROBE_PATH, {"to file"}, options);
  EXPECT_EQ(r.status, 1);
  // With stdout_path given, the output goes to the file and none of it is captured.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(kittest::read_file(dir / "out.txt").substr(0, console_text("[to file]\n").size()),
            console_text("[to file]\n"));
}

}  // namespace
