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
#include "common/wildcard.h"
#include "common/testsupport/platform_expect.h"
#include "common/testsupport/run_program.h"

namespace fs = std::filesystem;
using kittest::TempDir;
using kittest::write_file;
using Names = std::vector<std::string>;

namespace {

std::vector<std::string> all_matches(const std::string& pattern) { return files_matching(pattern); }

// Runs each test inside a small folder of its own, so that patterns without a folder part search
// it. TearDown goes back to the old folder before the TempDir member is destroyed, since Windows
// does not remove a folder that is some process's current one.
class NextMatch : public testing::Test {
 protected:
  void SetUp() override {
    // Where names are case-blind, "a.htm" is written into "A.HTM".
    for (const char* name : {"b.htm", "A.HTM", "c.txt", ".hidden.htm", "a.htm", "page.html"})
      write_file(dir / name, "x");
    kittest::make_hidden(dir / ".hidden.htm");
    // A folder whose name fits "*.htm", there to be left out of the results. The same goes for
    // dirlink.htm, which leads to it, while link.htm leads to a regular file and is found.
    fs::create_directory(dir / "x.htm");
    if (kittest::has_symlinks) {
      fs::create_symlink(dir / "c.txt", dir / "link.htm");
      fs::create_symlink(dir / "x.htm", dir / "dirlink.htm");
    }
    saved = fs::current_path();
    fs::current_path(dir.path());
  }
  void TearDown() override { fs::current_path(saved); }
  TempDir dir;
  fs::path saved;
};

// The order is part of what is checked: "A.HTM" comes before "a.htm", and both before "b.htm". The
// hidden file and the folder fit "*.htm" too but must not appear. "page.html" needs the second
// star of "*.HTM*".
TEST_F(NextMatch, ReturnsSortedRegularVisibleFilesCaseBlind) {
  if (kittest::case_blind_names) {
    // One "A.HTM" and no links (see the fixture).
    EXPECT_EQ(all_matches("*.htm"), (Names{"A.HTM", "b.htm"}));
    EXPECT_EQ(all_matches("*.HTM*"), (Names{"A.HTM", "b.htm", "page.html"}));
    EXPECT_EQ(all_matches("?.htm"), (Names{"A.HTM", "b.htm"}));
  } else {
    EXPECT_EQ(all_matches("*.htm"), (std::vector<std::string>{"A.HTM", "a.htm", "b.htm", "link.htm"}));
    EXPECT_EQ(all_matches("*.HTM*"),
              (std::vector<std::string>{"A.HTM", "a.htm", "b.htm", "link.htm", "page.html"}));
    EXPECT_EQ(all_matches("?.htm"), (std::vector<std::string>{"A.HTM", "a.htm", "b.htm"}));
  }
  // A pattern without wildcards is searched for as well, and the answer has the spelling on disk,
  // not the one typed.
  EXPECT_EQ(all_matches("B.HTM"), (std::vector<std::string>{"b.htm"}));
}

// The check for a single name has to agree with the search: what the search leaves out (hidden
// files, folders, links to folders) is not listed here either.
TEST_F(NextMatch, ListedFilesAreTheOnesTheSearchGives) {
  for (const char* name : {"b.htm", "A.HTM", "page.html", "c.txt"})
    EXPECT_TRUE(platform_is_listed_file(name)) << name;
  for (const char* name : {".hidden.htm", "x.htm", "missing.htm", "dirlink.htm"})
    EXPECT_FALSE(platform_is_listed_file(name)) << name;
  // Where the fixture makes no links, link.htm does not exist and the answer is false.
  EXPECT_EQ(platform_is_listed_file("link.htm"), kittest::has_symlinks);
}

TEST(NameKey, SpellingsOfOneNameShareAKey) {
  EXPECT_EQ(platform_name_key("sub/a.htm"), platform_name_key("sub/a.htm"));
  EXPECT_NE(platform_name_key("sub/a.htm"), platform_name_key("sub/b.htm"));
  // Comparing the equality with the flag tests both directions: the keys must agree where names
  // are case-blind and must differ where they are not. The next line does the same for the two
  // separators.
  EXPECT_EQ(platform_name_key("Sub/A.htm") == platform_name_key("sub/a.HTM"), kittest::case_blind_names);
  EXPECT_EQ(platform_name_key("sub\\a.htm") == platform_name_key("sub/a.htm"), kittest::windows_path_rules);
}

TEST_F(NextMatch, KeepsTheFolderPartAsTyped) {
  std::string prefix = dir.str() + "/";
  // The folder part is handed back in front of each name found, so the result can be opened as it
  // stands, whether the pattern was absolute or relative.
  EXPECT_EQ(all_matches(prefix + "p*"), (std::vector<std::string>{prefix + "page.html"}));
  fs::create_directory(dir / "Sub");
  write_file(dir / "Sub" / "Intro.HTM", "x");
  EXPECT_EQ(all_matches("Sub/*.htm"), (std::vector<std::string>{"Sub/Intro.HTM"}));
}

TEST_F(NextMatch, BackslashesAndDrivesEndTheFolderPart) {
  if (!kittest::windows_path_rules) GTEST_SKIP() << "'\\' and ':' are name characters here";
  fs::create_directory(dir / "Sub");
  write_file(dir / "Sub" / "Intro.HTM", "x");
  // The separator comes back as the backslash that was typed, and is not turned into '/'.
  EXPECT_EQ(all_matches("Sub\\*.htm"), (Names{"Sub\\Intro.HTM"}));
  EXPECT_EQ(all_matches(dir.str() + "\\Sub\\i*"), (Names{dir.str() + "\\Sub\\Intro.HTM"}));
  // "C:p*" names the current folder of drive C, here the test's folder.
  const std::string drive = dir.str().substr(0, 2);
  // This works because the fixture has made the test's folder the current one. The answer keeps
  // the bare drive in front, with no separator added.
  EXPECT_EQ(all_matches(drive + "p*"), (Names{drive + "page.html"}));
}

TEST_F(NextMatch, NoMatchAndFoldersGiveNone) {
  EXPECT_TRUE(files_matching("*.gif").empty());
  EXPECT_TRUE(files_matching("x.htm").empty());  // a folder is never returned
  // A folder that does not exist gives an empty list, just like a pattern nothing fits.
  EXPECT_TRUE(files_matching("nowhere/*.htm").empty());
}

TEST(WildcardMatch, StarAndQuestionMark) {
  // The pattern must cover the whole name: "a*b*c" takes "aXbYbZc", the second star covering
  // "YbZ", but fails on "aXbYc!" because of the last character. A star may stand for nothing, a
  // question mark needs one character, and brackets are plain characters, compared case-blind like
  // the letters.
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*", "anything", true},
      {"*.htm", ".htm", true},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYc!", false},
      {"?", "", false},
      {"*?", "a", true},
      {"[a].htm", "a.htm", false},
      {"[a].htm", "[A].HTM", true},
      {"**x", "yyx", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FindNocase, ResolvesEachComponentExactFirst) {
  TempDir dir;
  fs::create_directories(dir / "Docs" / "Pics");
  write_file(dir / "Docs" / "Pics" / "Logo.PNG", "x");
  write_file(dir / "Docs" / "a.htm", "x");
  write_file(dir / "Docs" / "A.htm", "x");  // where names are case-blind: into a.htm
  std::string base = dir.str() + "/";
  // Every component is looked up by itself, so a wrong case in a folder name is put right as well
  // as one in the file name.
  EXPECT_EQ(platform_find_nocase(base + "docs/pics/logo.png"), base + "Docs/Pics/Logo.PNG");
  // "a.htm" exists exactly as typed and wins, even where "A.htm" lies beside it.
  EXPECT_EQ(platform_find_nocase(base + "docs/a.htm"), base + "Docs/a.htm");
  // "A.HTM" has no exact match. Where both files exist the expected one is "A.htm", which comes
  // first in byte order; where names are case-blind there is only "a.htm".
  EXPECT_EQ(platform_find_nocase(base + "docs/A.HTM"),
            base + (kittest::case_blind_names ? "Docs/a.htm" : "Docs/A.htm"));
  EXPECT_EQ(platform_find_nocase(base + "docs/missing.htm"), "");
  // The components "." and ".." stay in the path as typed, and the lookup goes on behind them:
  // "DOCS" after ".." still becomes "Docs".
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
    // Each question is recorded with its folder, so the test can check which components were asked
    // about, in what order, and in which folder.
    asked.emplace_back(folder, name);
    if (name == "docs") return std::string("Docs");
    if (name == "page.htm") return std::string("Page.htm");
    return std::string();
  };
  using Asked = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(platform_find_nocase(base + "docs/page.htm", lookup), base + "Docs/Page.htm");
  // The second question names the folder as already corrected, "Docs/" and not "docs/", with the
  // separator at its end. A lookup that remembers listings by folder therefore sees the real
  // spelling.
  EXPECT_EQ(asked, (Asked{{base, "docs"}, {base + "Docs/", "page.htm"}}));
  asked.clear();
  // Components that exist as typed, "." and ".." among them, are settled without the lookup, so
  // the record stays empty over both calls.
  EXPECT_EQ(platform_find_nocase(base + "Docs/Page.htm", lookup), base + "Docs/Page.htm");
  EXPECT_EQ(platform_find_nocase(base + "Docs/./../Docs", lookup), base + "Docs/./../Docs");
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(platform_find_nocase(base + "Docs/gone.htm", lookup), "");
  // Only the last component was asked about, since "Docs" matched exactly. The lookup's empty
  // answer makes the whole result empty.
  EXPECT_EQ(asked, (Asked{{base + "Docs/", "gone.htm"}}));
  asked.clear();
  EXPECT_EQ(platform_find_nocase("", lookup), "");
  EXPECT_TRUE(asked.empty());
}

TEST(FindNocase, KeepsBackslashesWhereTyped) {
  if (!kittest::windows_path_rules) GTEST_SKIP() << "'\\' is a name character here";
  TempDir dir;
  fs::create_directories(dir / "Docs" / "Pics");
  write_file(dir / "Docs" / "Pics" / "Logo.PNG", "x");
  const std::string base = dir.str() + "\\";
  // Both kinds of separator in one path come back each in its place, while the names around them
  // take the spelling on disk.
  EXPECT_EQ(platform_find_nocase(base + "docs\\pics/LOGO.png"), base + "Docs\\Pics/Logo.PNG");
  EXPECT_EQ(platform_find_nocase(base + "docs\\*.png"), "");  // no wildcards
}

TEST(MoveFile, KeepsPermissionBitsOfTheReplacedFile) {
  if (!kittest::has_permission_bits)
    GTEST_SKIP() << "no permission bits; ReplacedReadOnlyFileStaysReadOnly covers the attributes";
  TempDir dir;
  const std::string from = (dir / "new").string();
  const std::string to = (dir / "target").string();
  write_file(from, "new text");
  write_file(to, "old text");
  // The two modes differ on purpose: 0640 after the move can only come from the file that was
  // replaced, since the moved one had 0600.
  chmod(from.c_str(), 0600);
  chmod(to.c_str(), 0640);
  ASSERT_TRUE(platform_move_file(from.c_str(), to.c_str()));
  EXPECT_EQ(kittest::read_file(dir / "target"), "new text");
  EXPECT_FALSE(fs::exists(dir / "new"));
  struct stat st;
  ASSERT_EQ(stat(to.c_str(), &st), 0);
  // The mask drops the file type, which st_mode holds beside the permission bits.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(MoveFile, ReplacedReadOnlyFileStaysReadOnly) {
  TempDir dir;
  const std::string from = (dir / "new").string();
  const std::string to = (dir / "target").string();
  write_file(from, "new text");
  write_file(to, "old text");
  // All three write bits go, which also works on Windows, where the library shows the read-only
  // attribute through them. The move must succeed all the same and leave the new text under a
  // read-only name.
  fs::permissions(to, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  ASSERT_TRUE(platform_move_file(from.c_str(), to.c_str()));
  EXPECT_EQ(kittest::read_file(to), "new text");
  EXPECT_FALSE(fs::exists(from));
  EXPECT_EQ(fs::status(to).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST(MoveFile, FileHeldOpenByAnotherProgramStaysAsItWas) {
  if (!kittest::open_files_block_moves) GTEST_SKIP() << "an open file never blocks a rename here";
  TempDir dir;
  const std::string from = (dir / "new").string();
  const std::string to = (dir / "target").string();
  write_file(from, "new text");
  write_file(to, "old text");
  {
    // The hold lasts to the end of this block, so the files are free again when they are read
    // back. Both moves must fail while it lasts, with the held file first as the target and then
    // as the source.
    kittest::HeldOpen held(to);
    EXPECT_FALSE(platform_move_file(from.c_str(), to.c_str()));                       // replacing it
    EXPECT_FALSE(platform_move_file(to.c_str(), (dir / "backup").string().c_str()));  // moving it
  }
  EXPECT_EQ(kittest::read_file(from), "new text");
  EXPECT_EQ(kittest::read_file(to), "old text");
  EXPECT_FALSE(fs::exists(dir / "backup"));
}

TEST(MoveFile, CopiesAcrossFileSystems) {
  if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no second file system";
  struct stat a, b;
  TempDir dir;
  stat(dir.str().c_str(), &a);
  stat("/dev/shm", &b);
  // A rename works only within one file system, so with equal device numbers this test would never
  // reach the copying.
  if (a.st_dev == b.st_dev) GTEST_SKIP() << "/dev/shm is on the same file system";
  // The process number keeps test programs running at the same time from using one name in the
  // shared folder.
  std::string from = "/dev/shm/helpkit-move-" + std::to_string(getpid());
  write_file(from, "moved across");
  ASSERT_TRUE(platform_move_file(from.c_str(), (dir / "target").string().c_str()));
  EXPECT_EQ(kittest::read_file(dir / "target"), "moved across");
  // After copying, the source must be gone, as it would be after a rename. The count below expects
  // the target as the only entry, so a temporary file left in the folder would fail it.
  EXPECT_FALSE(fs::exists(from));
  // Nothing is left beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(MoveFile, FailureLeavesTheOriginal) {
  TempDir dir;
  write_file(dir / "new", "new text");
  // The target's folder does not exist, so the move cannot succeed, and the source must keep its
  // text.
  EXPECT_FALSE(
      platform_move_file((dir / "new").string().c_str(), (dir / "no" / "such" / "x").string().c_str()));
  EXPECT_EQ(kittest::read_file(dir / "new"), "new text");
}

// A folder in the way is no file whose permission bits the target keeps:
// the failed move leaves the original's bits alone, and nothing beside it.
TEST(MoveFile, FolderInTheWayLeavesTheOriginalsMode) {
  TempDir dir;
  const std::string from = (dir / "new").string(), to = (dir / "target").string();
  write_file(from, "new text");
  // 0604 differs from the folder's 0755, so a mode taken over from the folder before the move
  // failed would show.
  chmod(from.c_str(), 0604);
  fs::create_directory(to);
  // With a file in it, the folder cannot be replaced as an empty one might be.
  write_file(dir / "target" / "keep", "");
  chmod(to.c_str(), 0755);
  EXPECT_FALSE(platform_move_file(from.c_str(), to.c_str()));
  struct stat st;
  ASSERT_EQ(stat(from.c_str(), &st), 0);
  if (kittest::has_permission_bits) {
    EXPECT_EQ(st.st_mode & 0777, 0604u);
  }
  EXPECT_EQ(kittest::read_file(dir / "new"), "new text");
  // Two entries, "new" and "target"; a third would be a leftover of the failed move.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

}  // namespace
