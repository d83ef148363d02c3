// The indexer as a library: runs in one process keep to themselves, and
// every stream a run opens is closed when it ends, also when it fails. Each
// run goes through the product's own entry, make_index.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "common/failure.h"
#include "common/testsupport/platform_expect.h"
#include "common/testsupport/run_program.h"
#include "indexer/make_index.h"

namespace {

// Every path lies in the test's own temporary directory. The root serves twice: "first" gives the
// index file first.idx and, as the root for the pages, firstidx.htm. The check file is only named
// here, not created, so a test can point a run at one that does not exist.
IndexSettings settings_for(const kittest::TempDir& dir, const std::string& root,
                           const std::string& check_file) {
  IndexSettings s;
  s.help_file_name = (dir / "h.htm").string();
  s.index_file_name = (dir / (root + ".idx")).string();
  s.check_file_name = (dir / check_file).string();
  s.has_check_file = true;
  s.frames = true;
  s.root = (dir / root).string();
  return s;
}

// The help file has two anchors and the check file lists one, so each run must count exactly one
// unlisted name. A count of 2, or a repeated report line, in the second run would mean that
// something of the first had stayed behind.
TEST(IndexRun, RunsInOneProcessKeepToThemselves) {
  kittest::TempDir dir;
  kittest::write_file(dir / "h.htm", "<h1><a name=\"Intro\"></a><a name=\"Gone\"></a></h1>");
  kittest::write_file(dir / "c.num", "Intro=1\n");
  // Counted after the input files are written, so only what the runs open can change the number.
  const long before = kittest::open_descriptors();
  for (const std::string root : {"first", "second"}) {
    IndexRun run(settings_for(dir, root, "c.num"));
    // The anchor check's report goes to standard output.
    testing::internal::CaptureStdout();
    make_index(run);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\"Gone\" not found in \"" + run.settings.check_file_name + "\"\n");
    EXPECT_EQ(run.anchor_check.unlisted, 1);
    std::string index_page = kittest::read_file(dir / (root + "idx.htm"));
    EXPECT_NE(index_page.find(">Intro</a><br>\r\n<a href="), std::string::npos) << root;
    // Gone directly before the end of the body shows that the list stops there.
    EXPECT_NE(index_page.find(">Gone</a><br>\r\n</body>"), std::string::npos) << root;
    EXPECT_NE(kittest::read_file(dir / (root + ".idx")).find("\r\nIntro\r\nGone\r\n"), std::string::npos);
  }
  // Both IndexRun objects are gone by now, each at the end of its turn of the loop.
  EXPECT_EQ(kittest::open_descriptors(), before);
}

TEST(IndexRun, FailedOpenClosesWhatTheRunOpened) {
  kittest::TempDir dir;
  kittest::write_file(dir / "h.htm", "<h1><a name=\"Intro\"></a></h1>");
  const long before = kittest::open_descriptors();
  {
    // The block ends the run's life before the descriptors are counted again.
    IndexRun run(settings_for(dir, "r", "missing.num"));
    try {
      make_index(run);
      ADD_FAILURE() << "a missing check file loaded";
    } catch (const RunFailure& failure) {
      EXPECT_EQ(failure.status(), 3);
      // The message gives the check file with its whole path, but the root only by its last part,
      // r, though the settings hold the full path.
      EXPECT_EQ(failure.text(), "couldn't open " + run.settings.check_file_name + " for r.");
    }
  }
  EXPECT_EQ(kittest::open_descriptors(), before);
  EXPECT_EQ(kittest::read_file(dir / "r.idx"), "");
}

}  // namespace
