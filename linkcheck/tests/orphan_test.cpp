// The orphan search: run as a program on small sites, and in-process for a
// scanned file that disappears between the scan and the search.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "common/testsupport/platform_expect.h"
#include "common/files.h"
#include "linkcheck/tests/oracle/plain_readers.h"
#include "linkcheck/check_pass.h"
#include "linkcheck/extraction.h"
#include "linkcheck/orphan_search.h"
#include "linkcheck/tests/oracle/straight_phases.h"
#include "linkcheck/tests/refscout_fixture.h"

namespace {

using kittest::console_text;

const std::string rule = "---------------\n";
const std::string checking = "(checking references....)\n";

std::string orphan(const std::string& name) { return "Couldn't find \"" + name + "\" mentioned\n"; }
std::string unlinked(const std::string& pattern) { return "(checking for unlinked " + pattern + "....)\n"; }

TEST(RefscoutOrphans, PagesThatNothingMentions) {
  Site site;
  site.add("index.htm", "<a href=\"a.htm\">A</a>\n");
  site.add("a.htm", "hello\n");
  site.add("b.htm", "world\n");
  kittest::RunResult r = site.refscout({});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, console_text(rule + orphan("b.htm") + orphan("index.htm")));
  EXPECT_EQ(r.err, console_text(checking + unlinked("*.htm*")));
}

TEST(RefscoutOrphans, MentionRules) {
  Site site;
  site.add("page.htm",
           "<a name=\"x\" href=\"page.htm#x\">self</a>\n"  // mentions itself
           "see data.gif\n"                                // mentions a.gif as well
           "<img src=\"photo.jpg\">\n"                     // case-blind
           "spl\nit.gif\n"                                 // split over two lines
               + std::string(1995, 'x') + "long.gif\n");   // split over two pieces
  for (const char* name : {"a.gif", "Photo.JPG", "Other.JPG", "split.gif", "long.gif"}) site.add(name, "");
  kittest::RunResult r = site.refscout({"-c"});
  EXPECT_EQ(r.out, console_text(rule + orphan("Other.JPG") + orphan("long.gif") + orphan("split.gif")));
  EXPECT_EQ(r.err, console_text(checking + unlinked("*.htm*") + unlinked("*.jpg") + unlinked("*.gif")));
}

TEST(RefscoutOrphans, EveryPatternInOrderAndOnlyThoseWithFiles) {
  Site site;
  for (const char* name : {"x.zip", "y.exe", "z.dmg", "w.png", "index.htm", "page.html", "notes.txt"})
    site.add(name, "");
  kittest::RunResult r = site.refscout({"*.htm"});
  EXPECT_EQ(r.out, console_text(rule + orphan("index.htm") + orphan("page.html") + orphan("w.png") +
                                orphan("y.exe") + orphan("x.zip") + orphan("z.dmg")));
  EXPECT_EQ(r.err, console_text(checking + unlinked("*.htm*") + unlinked("*.png") + unlinked("*.exe") +
                                unlinked("*.zip") + unlinked("*.dmg")));

  // With no file records at all, every candidate is an orphan.
  r = site.refscout({"*.xyz"});
  EXPECT_EQ(r.out, console_text(rule + orphan("index.htm") + orphan("page.html") + orphan("w.png") +
                                orphan("y.exe") + orphan("x.zip") + orphan("z.dmg")));
  EXPECT_EQ(r.err, console_text("no *.xyz\n" + checking + unlinked("*.htm*") + unlinked("*.png") +
                                unlinked("*.exe") + unlinked("*.zip") + unlinked("*.dmg")));

  for (const std::vector<std::string>& skip : {std::vector<std::string>{"-r"}, {"-u-"}, {"-r", "-cl"}}) {
    r = site.refscout(skip);
    EXPECT_EQ(r.err, console_text(checking)) << skip[0];
    EXPECT_EQ(r.out, console_text(rule)) << skip[0];
  }
}

TEST(RefscoutOrphans, UnscannedPagesAreCandidatesButNotSearched) {
  Site site;
  site.add("INDEX.HTM", "<img src=\"pic.gif\">\n");
  site.add("other.htm", "INDEX.HTM\n");
  site.add("pic.gif", "");
  // The record of INDEX.HTM reads index.htm; the file is found ignoring case.
  kittest::RunResult r = site.refscout({"index.htm"});
  EXPECT_EQ(r.out, console_text(rule + orphan("INDEX.HTM") + orphan("other.htm")));
  EXPECT_EQ(r.err, console_text(checking + unlinked("*.htm*") + unlinked("*.gif")));
}

TEST(RefscoutOrphans, ScannedFilesReopenedUnderLowerCasedNames) {
  // The record reads sub/page.htm; every component is found ignoring case.
  Site site;
  // References are names relative to the current folder, not to the page.
  site.add("Sub/Page.HTM", "<img src=\"pic.gif\">\n");
  site.add("Pic.gif", "");
  kittest::RunResult r = site.refscout({"-d-", "Sub/*.htm"});
  EXPECT_NE(site.read("refscout~.txt").find("\r\nname:  sub/page.htm\r\n"), std::string::npos);
  EXPECT_EQ(r.out, console_text(rule + complaint("sub/page.htm", 1, "upper case in file name \"Pic.gif\"") +
                                complaint("sub/page.htm", 1,
                                          "case in \"pic.gif\" differs from file name \"Pic.gif\"")));
  EXPECT_EQ(r.err, console_text(checking + unlinked("*.gif")));
}

TEST(RefscoutOrphans, FileNamedWithALineFeedIsSkippedOnce) {
  // A line feed in a page's name would split its record in two: the page
  // is skipped with one warning, and neither it nor what only it mentions
  // gives a false complaint.
  if (!kittest::names_hold_control_characters) GTEST_SKIP() << "no line feeds in file names here";
  Site site;
  site.add("bad\nname.htm", "<a href=\"index.htm\">x</a> <a href=\"gone.htm\">y</a>\n");
  site.add("index.htm", "index.htm\n");
  kittest::RunResult r = site.refscout({"-c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, console_text(rule));
  EXPECT_EQ(r.err,
            console_text("skipped bad?name.htm: a line feed in its name\n" + checking + unlinked("*.htm*")));
}

// Captures what a block writes to the standard error stream.
struct StderrCapture {
  std::filesystem::path file;
  int saved = -1;
  explicit StderrCapture(const std::filesystem::path& to) : file(to) {
    std::fflush(stderr);
    saved = dup(2);
    FILE* f = std::fopen(file.string().c_str(), "w");
    dup2(fileno(f), 2);
    std::fclose(f);
  }
  std::string finish() {
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    return kittest::read_file(file);
  }
};

struct PhaseOutput {
  std::string out, err;
};

// The two phases that read the reference file back: the product's, or the
// oracle's.
struct Phases {
  void (*check_pass)(RefscoutRun& run);     // reads run.reference.stream from the top
  void (*orphan_search)(RefscoutRun& run);  // every unlinked pattern, in order
};

// Scans the folder, deletes one scanned file, then runs the check pass and
// the orphan search of the given phases.
PhaseOutput run_with_deleted_file(const Site& site, const Phases& phases) {
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(site.dir.path());
  RefscoutRun run;
  run.reference.name = "refs.txt";
  FileHandle reference = open_file("refs.txt", "w");
  write_opening_record(reference.get());
  scan_pattern("*.htm", reference.get());
  reference.reset();
  std::filesystem::remove("b.htm");

  kittest::WrittenBytes report;
  run.report.start(report.stream(), ReportFormat::plain, 25);
  run.reference.stream = open_file("refs.txt", "r");
  StderrCapture capture(site.dir / "stderr.txt");
  phases.check_pass(run);
  phases.orphan_search(run);
  PhaseOutput result;
  result.err = capture.finish();
  run.reference.stream.reset();
  result.out = report.finish().substr(std::string("---------------\n").size());
  std::filesystem::current_path(previous);
  return result;
}

TEST(RefscoutOrphans, ScannedFileDeletedBeforeTheSearch) {
  Site site;
  site.add("a.htm", "<img src=\"c.gif\">\n");
  site.add("b.htm", "a.htm\n");
  site.add("c.htm", "<a href=\"a.htm\">\n");
  site.add("c.gif", "");
  const Phases indexed_phases = {check_pass, search_all_unlinked};
  const Phases straight_phases = {straight_check_pass, search_every_unlinked};
  for (const Phases* phases : {&indexed_phases, &straight_phases}) {
    PhaseOutput result = run_with_deleted_file(site, *phases);
    EXPECT_EQ(result.out, orphan("c.htm"));
    // Standard error of this process, captured: with the console's line ends.
    EXPECT_EQ(result.err, console_text(unlinked("*.htm*") + "couldn't open b.htm\ncouldn't open b.htm\n" +
                                       unlinked("*.gif")));
    site.add("b.htm", "a.htm\n");
  }
}

}  // namespace
