// Wildcard search and case-blind name lookup.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/patterns.h"
#include "common/platform.h"
#include "common/testsupport/run_program.h"

namespace fs = std::filesystem;
using kittest::TempDir;
using kittest::write_file;

namespace {

std::vector<std::string> all_matches(const std::string& pattern) {
  return files_matching(pattern);
}

class NextMatch : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"b.htm", "A.HTM", "c.txt", ".hidden.htm", "a.htm", "page.html"})
      write_file(dir / name, "x");
    fs::create_directory(dir / "x.htm");
    fs::create_symlink(dir / "c.txt", dir / "link.htm");
    fs::create_symlink(dir / "x.htm", dir / "dirlink.htm");
    saved = fs::current_path();
    fs::current_path(dir.path());
  }
  void TearDown() override { fs::current_path(saved); }
  TempDir dir;
  fs::path saved;
};

TEST_F(NextMatch, ReturnsSortedRegularVisibleFilesCaseBlind) {
  EXPECT_EQ(all_matches("*.htm"),
            (std::vector<std::string>{"A.HTM", "a.htm", "b.htm", "link.htm"}));
  EXPECT_EQ(all_matches("*.HTM*"),
            (std::vector<std::string>{"A.HTM", "a.htm", "b.htm", "link.htm", "page.html"}));
  EXPECT_EQ(all_matches("?.htm"), (std::vector<std::string>{"A.HTM", "a.htm", "b.htm"}));
  EXPECT_EQ(all_matches("B.HTM"), (std::vector<std::string>{"b.htm"}));
}

TEST_F(NextMatch, KeepsTheFolderPartAsTyped) {
  std::string prefix = dir.str() + "/";
  EXPECT_EQ(all_matches(prefix + "p*"), (std::vector<std::string>{prefix + "page.html"}));
  fs::create_directory(dir / "Sub");
  write_file(dir / "Sub" / "Intro.HTM", "x");
  EXPECT_EQ(all_matches("Sub/*.htm"), (std::vector<std::string>{"Sub/Intro.HTM"}));
}

TEST_F(NextMatch, NoMatchAndFoldersGiveNone) {
  EXPECT_TRUE(files_matching("*.gif").empty());
  EXPECT_TRUE(files_matching("x.htm").empty());  // a folder is never returned
  EXPECT_TRUE(files_matching("nowhere/*.htm").empty());
}

TEST(WildcardMatch, StarAndQuestionMark) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*", "anything", true},     {"*.htm", ".htm", true},    {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYc!", false},  {"?", "", false},           {"*?", "a", true},
      {"[a].htm", "a.htm", false}, {"[a].htm", "[A].HTM", true}, {"**x", "yyx", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform_wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FindNocase, ResolvesEachComponentExactFirst) {
  TempDir dir;
  fs::create_directories(dir / "Docs" / "Pics");
  write_file(dir / "Docs" / "Pics" / "Logo.PNG", "x");
  write_file(dir / "Docs" / "a.htm", "x");
  write_file(dir / "Docs" / "A.htm", "x");
  std::string base = dir.str() + "/";
  EXPECT_EQ(platform_find_nocase(base + "docs/pics/logo.png"), base + "Docs/Pics/Logo.PNG");
  EXPECT_EQ(platform_find_nocase(base + "docs/a.htm"), base + "Docs/a.htm");
  EXPECT_EQ(platform_find_nocase(base + "docs/A.HTM"), base + "Docs/A.htm");
  EXPECT_EQ(platform_find_nocase(base + "docs/missing.htm"), "");
  EXPECT_EQ(platform_find_nocase(base + "docs/../DOCS/./a.htm"), base + "Docs/../Docs/./a.htm");
}

TEST(FindNocase, AsksTheGivenLookupOnlyForComponentsThatDoNotMatchExactly) {
  TempDir dir;
  fs::create_directories(dir / "Docs");
  write_file(dir / "Docs" / "Page.htm", "x");
  std::string base = dir.str() + "/";
  std::vector<std::pair<std::string, std::string>> asked;
  // Answers as a remembered listing would, without looking at the disk.
  auto lookup = [&](const std::string& folder, const std::string& name) {
    asked.emplace_back(folder, name);
    if (name == "docs") return std::string("Docs");
    if (name == "page.htm") return std::string("Page.htm");
    return std::string();
  };
  using Asked = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(platform_find_nocase(base + "docs/page.htm", lookup), base + "Docs/Page.htm");
  EXPECT_EQ(asked, (Asked{{base, "docs"}, {base + "Docs/", "page.htm"}}));
  asked.clear();
  EXPECT_EQ(platform_find_nocase(base + "Docs/Page.htm", lookup), base + "Docs/Page.htm");
  EXPECT_EQ(platform_find_nocase(base + "Docs/./../Docs", lookup), base + "Docs/./../Docs");
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(platform_find_nocase(base + "Docs/gone.htm", lookup), "");
  EXPECT_EQ(asked, (Asked{{base + "Docs/", "gone.htm"}}));
  asked.clear();
  EXPECT_EQ(platform_find_nocase("", lookup), "");
  EXPECT_TRUE(asked.empty());
}

TEST(MoveFile, KeepsPermissionBitsOfTheReplacedFile) {
  TempDir dir;
  write_file(dir / "new", "new text");
  write_file(dir / "target", "old text");
  chmod((dir / "new").c_str(), 0600);
  chmod((dir / "target").c_str(), 0640);
  ASSERT_TRUE(platform_move_file((dir / "new").c_str(), (dir / "target").c_str()));
  EXPECT_EQ(kittest::read_file(dir / "target"), "new text");
  EXPECT_FALSE(fs::exists(dir / "new"));
  struct stat st;
  ASSERT_EQ(stat((dir / "target").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(MoveFile, CopiesAcrossFileSystems) {
  if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no second file system";
  struct stat a, b;
  TempDir dir;
  stat(dir.path().c_str(), &a);
  stat("/dev/shm", &b);
  if (a.st_dev == b.st_dev) GTEST_SKIP() << "/dev/shm is on the same file system";
  std::string from = "/dev/shm/helpkit-move-" + std::to_string(getpid());
  write_file(from, "moved across");
  ASSERT_TRUE(platform_move_file(from.c_str(), (dir / "target").c_str()));
  EXPECT_EQ(kittest::read_file(dir / "target"), "moved across");
  EXPECT_FALSE(fs::exists(from));
  // Nothing is left beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(MoveFile, FailureLeavesTheOriginal) {
  TempDir dir;
  write_file(dir / "new", "new text");
  EXPECT_FALSE(platform_move_file((dir / "new").c_str(), (dir / "no" / "such" / "x").c_str()));
  EXPECT_EQ(kittest::read_file(dir / "new"), "new text");
}

// A folder in the way is no file whose permission bits the target keeps:
// the failed move leaves the original's bits alone, and nothing beside it.
TEST(MoveFile, FolderInTheWayLeavesTheOriginalsMode) {
  TempDir dir;
  write_file(dir / "new", "new text");
  chmod((dir / "new").c_str(), 0604);
  fs::create_directory(dir / "target");
  write_file(dir / "target" / "keep", "");
  chmod((dir / "target").c_str(), 0755);
  EXPECT_FALSE(platform_move_file((dir / "new").c_str(), (dir / "target").c_str()));
  struct stat st;
  ASSERT_EQ(stat((dir / "new").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
  EXPECT_EQ(kittest::read_file(dir / "new"), "new text");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

}  // namespace
