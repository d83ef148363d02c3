// The kit's manual, as it stood before topic names could be read from the
// headings, and what tocmaker made of it then (data/manual/): today's
// tocmaker makes the same bytes, index, frames version in both styles and
// the anchor check's report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/testsupport/platform_expect.h"
#include "indexer/tests/tocmaker_fixture.h"

namespace {

const std::filesystem::path manual = std::filesystem::path(TOCMAKER_DATA) / "manual";

std::string saved(const char* name) { return kittest::read_file(manual / name); }

TEST_F(TocmakerTest, TheManualGivesTheBytesItGaveBefore) {
  write("vaskhelp.htm", saved("vaskhelp.htm"));
  write("partial.num", saved("partial.num"));
  struct Case {
    std::vector<std::string> args;
    const char* report;
    std::vector<const char*> outputs;
  } cases[] = {
      // As the kit's build makes the sample help, with the anchor check.
      {{"vaskhelp.htm", "vaskhelp.idx", "-h", "-tvaskhelp_Help_Kit", "-npartial.num"},
       "check.txt",
       {"vaskhelp.idx", "vaskfrm.htm", "vaskidx.htm"}},
      // Every other option, the old frames style among them.
      {{"vaskhelp.htm", "all.idx", "-a", "-i-", "-d-", "-o", "-hold", "-p50", "-npartial.num"},
       "all-check.txt",
       {"all.idx", "oldfrm.htm", "oldidx.htm"}},
  };
  for (const Case& c : cases) {
    const kittest::RunResult r = run(c.args);
    EXPECT_EQ(r.status, 0) << c.args[1];
    EXPECT_EQ(r.err, "") << c.args[1];
    EXPECT_EQ(r.out, kittest::console_text(saved(c.report))) << c.report;
    for (const char* output : c.outputs) EXPECT_EQ(read(output), saved(output)) << output;
  }
}

}  // namespace
