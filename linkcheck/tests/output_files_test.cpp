// The report and the reference file as refscout writes them: never over a
// page, never through a planted link, never shared by two runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/platform.h"
#include "common/testsupport/platform_expect.h"
#include "linkcheck/output_files.h"
#include "linkcheck/tests/refscout_fixture.h"

namespace fs = std::filesystem;

namespace {

using kittest::console_text;

const std::string page = "<a href=\"b.htm\">b</a> <a href=\"gone.htm\">\n";
const std::string rule = "---------------\n";

// The names in the folder, so that a test can tell that a run left nothing.
std::vector<std::string> names_in(const Site& site) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(site.dir.path()))
    names.push_back(fs::relative(entry.path(), site.dir.path()).string());
  std::sort(names.begin(), names.end());
  return names;
}

// A page named as the report or the reference file, under its own name or
// another: the run says so before it writes anything, with status 3.
TEST(RefscoutOutputs, APageIsNeverTheReportNorTheReferenceFile) {
  Site site;
  site.add("index.htm", page);
  site.add("b.htm", "<a name=\"top\">\n");
  site.add("sub/c.htm", "");
  site.add("refscout~.txt", "<a href=\"b.htm\">");
  fs::create_hard_link(site.dir / "index.htm", site.dir / "hard.txt");
  const std::vector<std::string> before = names_in(site);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"-iindex.htm"}, "won't write index.htm as the reference file: it is the page index.htm.\n"},
      {{"-iindex.htm", "-d-"}, "won't write index.htm as the reference file: it is the page index.htm.\n"},
      {{"-oindex.htm"}, "won't write index.htm as the report file: it is the page index.htm.\n"},
      {{"-osub/../b.htm", "-u-"}, "won't write sub/../b.htm as the report file: it is the page b.htm.\n"},
      {{"-ihard.txt"}, "won't write hard.txt as the reference file: it is the page index.htm.\n"},
      {{"-ohard.txt", "-r"}, "won't write hard.txt as the report file: it is the page index.htm.\n"},
      {{"-osub/c.htm", "*.htm", "sub/*.htm"},
       "won't write sub/c.htm as the report file: it is the page sub/c.htm.\n"},
      // The name -d- keeps the reference file under, when a pattern takes
      // it for a page.
      {{"-d-", "*.htm", "*.txt"},
       "won't write refscout~.txt as the reference file: it is the page refscout~.txt.\n"},
  };
  for (const Case& c : cases) {
    const kittest::RunResult r = site.refscout(c.args);
    EXPECT_EQ(r.status, 3) << c.args[0];
    EXPECT_EQ(r.out, "") << c.args[0];
    EXPECT_EQ(r.err, console_text(c.message)) << c.args[0];
    EXPECT_EQ(site.read("index.htm"), page) << c.args[0];
    EXPECT_EQ(site.read("b.htm"), "<a name=\"top\">\n") << c.args[0];
    EXPECT_EQ(site.read("sub/c.htm"), "") << c.args[0];
    EXPECT_EQ(site.read("refscout~.txt"), "<a href=\"b.htm\">") << c.args[0];
    EXPECT_EQ(names_in(site), before) << c.args[0];
  }
}

TEST(RefscoutOutputs, APageThroughASymbolicLinkIsNeverWritten) {
  if (!kittest::has_symlinks) GTEST_SKIP() << "tests make no symbolic links here";
  Site site;
  site.add("index.htm", page);
  fs::create_symlink("index.htm", site.dir / "link.txt");
  fs::create_directory_symlink(".", site.dir / "here");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"-ilink.txt"}, "won't write link.txt as the reference file: it is the page index.htm.\n"},
      {{"-olink.txt"}, "won't write link.txt as the report file: it is the page index.htm.\n"},
      {{"-ohere/index.htm"}, "won't write here/index.htm as the report file: it is the page index.htm.\n"},
  };
  for (const Case& c : cases) {
    const kittest::RunResult r = site.refscout(c.args);
    EXPECT_EQ(r.status, 3) << c.args[0];
    EXPECT_EQ(r.err, console_text(c.message)) << c.args[0];
    EXPECT_EQ(site.read("index.htm"), page) << c.args[0];
  }
}

// The report and the reference file under one name: the report stays, and
// the run ends before it scans.
TEST(RefscoutOutputs, TheReportIsNeverTheReferenceFile) {
  Site site;
  site.add("index.htm", page);
  kittest::RunResult r = site.refscout({"-oout.txt", "-iout.txt"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err,
            console_text("won't write out.txt as the reference file: it is the report file out.txt.\n"));
  EXPECT_EQ(site.read("out.txt"), "---------------\r\n");
  r = site.refscout({"-orefscout~.txt", "-d-"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err,
            console_text(
                "won't write refscout~.txt as the reference file: it is the report file refscout~.txt.\n"));
}

// A link planted under the reference file's name is never followed: a run
// that deletes its reference file takes a name of its own and leaves the
// link alone, one that keeps it as refscout~.txt refuses the link.
TEST(RefscoutReferenceFile, APlantedLinkIsNeverFollowed) {
  if (!kittest::has_symlinks) GTEST_SKIP() << "tests make no symbolic links here";
  Site site;
  site.add("index.htm", page);
  site.add("b.htm", "");
  kittest::TempDir elsewhere;
  kittest::write_file(elsewhere / "victim.dat", "precious");
  fs::create_symlink(elsewhere / "victim.dat", site.dir / "refscout~.txt");
  fs::create_symlink(elsewhere / "victim.dat", site.dir / "AAAAAAA~.txt");
  fs::create_symlink(elsewhere / "created.dat", site.dir / "links.txt");
  const std::string report = console_text(rule + complaint("index.htm", 1, "couldn't find \"gone.htm\""));
  const std::vector<std::string> before = names_in(site);

  kittest::RunResult r = site.refscout({"-u-"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, report);
  EXPECT_EQ(kittest::read_file(elsewhere / "victim.dat"), "precious");
  EXPECT_EQ(names_in(site), before);  // the links stay, the run's own reference file is gone

  const struct {
    std::vector<std::string> args;
    const char* name;
  } refused[] = {{{"-u-", "-d-"}, "refscout~.txt"}, {{"-u-", "-ilinks.txt"}, "links.txt"}};
  for (const auto& c : refused) {
    r = site.refscout(c.args);
    EXPECT_EQ(r.status, 3) << c.name;
    EXPECT_EQ(r.err, console_text(std::string("won't write ") + c.name +
                                  " as the reference file: it is a symbolic link.\n"))
        << c.name;
  }
  EXPECT_EQ(kittest::read_file(elsewhere / "victim.dat"), "precious");
  EXPECT_FALSE(fs::exists(elsewhere / "created.dat"));
  EXPECT_EQ(names_in(site), before);

  // A device is no planted file: a link to one is written through.
  fs::create_symlink(kittest::null_device, site.dir / "null.txt");
  r = site.refscout({"-u-", "-inull.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, console_text(rule));
}

// The file under the reference file's name is replaced, not written in
// place: a second name of that file keeps what it held.
TEST(RefscoutReferenceFile, AnOldFileUnderTheNameIsReplacedNotWritten) {
  Site site;
  site.add("index.htm", page);
  site.add("b.htm", "");
  site.add("refscout~.txt", "an earlier run's");
  fs::create_hard_link(site.dir / "refscout~.txt", site.dir / "kept.txt");
  kittest::RunResult r = site.refscout({"-u-", "-d-"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(site.read("kept.txt"), "an earlier run's");
  EXPECT_NE(site.read("refscout~.txt").find("name:  index.htm\r\n"), std::string::npos);
}

// A reference file under a name of the run's own is held while the run
// lasts and goes however the run ends: after a report that could not be written, and when a stage throws
// (the run object goes); one that -d- keeps stays, as far as it got.
TEST(RefscoutReferenceFile, ANameOfItsOwnGoesHoweverTheRunEnds) {
  Site site;
  site.add("index.htm", page);
  const std::vector<std::string> before = names_in(site);
  if (kittest::full_device) {
    const kittest::RunResult r = site.refscout({"-u-", std::string("-o") + kittest::full_device});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(names_in(site), before);
  }
  const fs::path previous = fs::current_path();
  fs::current_path(site.dir.path());
  {
    RefscoutRun run;
    create_reference_file(run);
    EXPECT_EQ(run.reference.name, "AAAAAAA~.txt");
    EXPECT_TRUE(site.has("AAAAAAA~.txt"));
    // Held while the run lasts: another run's sweep leaves it.
    EXPECT_FALSE(platform_remove_unheld("AAAAAAA~.txt", 0));
  }
  EXPECT_EQ(names_in(site), before);
  {
    RefscoutRun run;
    run.settings.delete_reference = false;
    create_reference_file(run);
    EXPECT_EQ(run.reference.name, "refscout~.txt");
  }
  EXPECT_TRUE(site.has("refscout~.txt"));
  fs::current_path(previous);
}

// The reference files that killed runs left in the current folder go when
// a run takes a name of its own; one that a running refscout holds, one
// written a moment ago, and names of another form stay, as do all of them
// for a run that names its reference file.
TEST(RefscoutReferenceFile, ReferenceFilesThatKilledRunsLeftAreRemoved) {
  Site site;
  site.add("index.htm", page);
  site.add("b.htm", "");
  const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const std::vector<std::string> stale = {"AAAAAAA~.txt", "AAAAAAC~.txt"};
  const std::vector<std::string> kept = {"AAAAAAB~.txt", "AAAAAAE~.Q~Z", "AAAAAA~.txt", "notes~.txt",
                                         "sub/AAAAAAF~.txt"};
  fs::create_directory(site.dir / "sub");
  for (const std::string& name : stale) site.add(name, "left by a killed run");
  for (const std::string& name : kept) site.add(name, "left by a killed run");
  HeldFile held;
  ASSERT_EQ(held.create_new((site.dir / "AAAAAAD~.txt").string().c_str()), CreateResult::created);
  for (const char* name : {"AAAAAAA~.txt", "AAAAAAC~.txt", "AAAAAAD~.txt", "AAAAAAE~.Q~Z", "AAAAAA~.txt",
                           "notes~.txt", "sub/AAAAAAF~.txt"})
    fs::last_write_time(site.dir / name, an_hour_ago);
  // AAAAAAB~.txt was written a moment ago: a run that has just made it may
  // not hold it yet.
  const std::string report = console_text(rule + complaint("index.htm", 1, "couldn't find \"gone.htm\""));

  kittest::RunResult r = site.refscout({"-u-", "-ilinks.txt"});
  EXPECT_EQ(r.status, 0);
  for (const std::string& name : stale) EXPECT_TRUE(site.has(name)) << name;

  r = site.refscout({"-u-"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, report);
  for (const std::string& name : stale) EXPECT_FALSE(site.has(name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(site.has(name)) << name;
  EXPECT_TRUE(site.has("AAAAAAD~.txt"));
}

// Two runs at once in one folder, each over its own pages, many times: each
// reads back its own reference file and reports what it reports alone.
TEST(RefscoutReferenceFile, TwoRunsAtOnceInOneFolderEachReportTheirOwn) {
  Site site;
  for (int i = 0; i < 150; ++i) {
    std::string a, b;
    for (int j = 0; j < 40; ++j) {
      a += "<a href=\"a" + std::to_string((i + j) % 170) + ".htm\">\n";
      b += "<img src=\"b" + std::to_string(i * j % 97) + ".gif\"> <a href=\"#m" + std::to_string(j) + "\">\n";
    }
    site.add("a" + std::to_string(i) + ".htm", a);
    site.add("b" + std::to_string(i) + ".htm", b + "<a name=\"m" + std::to_string(i % 40) + "\">\n");
  }
  const std::vector<std::string> a_args = {"-u-", "a*.htm"}, b_args = {"-u-", "b*.htm"};
  const kittest::RunResult a_alone = site.refscout(a_args), b_alone = site.refscout(b_args);
  ASSERT_EQ(a_alone.status, 0);
  ASSERT_EQ(b_alone.status, 0);
  ASSERT_NE(a_alone.out, b_alone.out);
  const std::vector<std::string> before = names_in(site);
  int wrong = 0;
  for (int round = 0; round < 20; ++round) {
    kittest::RunResult a, b;
    std::thread other([&] { b = site.refscout(b_args); });
    a = site.refscout(a_args);
    other.join();
    const bool right = a.status == 0 && b.status == 0 && a.out == a_alone.out && b.out == b_alone.out &&
                       a.err == a_alone.err && b.err == b_alone.err;
    if (!right) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << "of 20 rounds";
  EXPECT_EQ(names_in(site), before);
}

}  // namespace
