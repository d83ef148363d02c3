// Telling whether two names lead to one file, and whether an output is one
// of the inputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/platform.h"
#include "common/same_file.h"
#include "common/testsupport/platform_expect.h"
#include "common/testsupport/run_program.h"

namespace fs = std::filesystem;
using kittest::TempDir;
using kittest::write_file;

namespace {

// Both names lead to one existing file: what platform_file_id tells.
bool same_file(const char* a, const char* b) {
  // A name that leads to no file has no id. The test of first is needed because two empty
  // optionals compare equal, which would make two missing files the same file.
  const std::optional<FileId> first = platform_file_id(a);
  return first && first == platform_file_id(b);
}

TEST(SameFile, NamesOfOneFileAgreeAndOthersDiffer) {
  TempDir dir;
  fs::create_directory(dir / "sub");
  write_file(dir / "sub" / "a.htm", "page");
  write_file(dir / "sub" / "b.htm", "page");  // the same bytes, another file
  // A second name for the same file, with nothing in the path to show it, so comparing spellings
  // could not find it.
  fs::create_hard_link(dir / "sub" / "a.htm", dir / "hard.htm");
  const std::string a = (dir / "sub" / "a.htm").string();
  // Folders have ids too, and a missing file is the same as nothing, not even itself. For the last
  // two cases the platform decides whether the other spelling leads to the file at all.
  struct Case {
    std::string first, second;
    bool same;
  } cases[] = {
      {a, a, true},
      {a, (dir / "sub" / "." / "a.htm").string(), true},
      {a, (dir / "sub" / ".." / "sub" / "a.htm").string(), true},
      {a, (dir / "hard.htm").string(), true},
      {(dir / "sub").string(), (dir / "sub" / ".").string(), true},
      {a, (dir / "sub" / "b.htm").string(), false},
      {a, (dir / "sub").string(), false},
      {a, (dir / "missing.htm").string(), false},
      {(dir / "missing.htm").string(), a, false},
      {(dir / "missing.htm").string(), (dir / "missing.htm").string(), false},
      {(dir / "sub" / "A.HTM").string(), a, kittest::case_blind_names},
      {(dir / "sub\\a.htm").string(), a, kittest::windows_path_rules},
  };
  for (const Case& c : cases)
    EXPECT_EQ(same_file(c.first.c_str(), c.second.c_str()), c.same) << c.first << " and " << c.second;
}

TEST(SameFile, SymbolicLinksLeadToTheirTargets) {
  if (!kittest::has_symlinks) GTEST_SKIP() << "tests make no symbolic links here";
  TempDir dir;
  write_file(dir / "a.htm", "page");
  // Relative targets are resolved from the folder the link is in. So "here" leads back to that
  // folder, and "here/a.htm" is a.htm itself.
  fs::create_symlink("a.htm", dir / "link.htm");
  fs::create_directory_symlink(".", dir / "here");
  fs::create_symlink("gone.htm", dir / "broken.htm");
  const std::string a = (dir / "a.htm").string();
  EXPECT_TRUE(same_file(a.c_str(), (dir / "link.htm").string().c_str()));
  EXPECT_TRUE(same_file(a.c_str(), (dir / "here" / "a.htm").string().c_str()));
  // A link is followed to its target, and this one's target does not exist. It therefore has no
  // id, even though the link itself is there.
  EXPECT_FALSE(same_file((dir / "broken.htm").string().c_str(), (dir / "broken.htm").string().c_str()));
}

TEST(SameFile, FileIdsStayWithTheFileAndNotWithTheName) {
  TempDir dir;
  write_file(dir / "a.htm", "page");
  write_file(dir / "b.htm", "other");
  const std::string a = (dir / "a.htm").string(), b = (dir / "b.htm").string();
  const std::optional<FileId> before = platform_file_id(a.c_str());
  ASSERT_TRUE(before);
  // Writing new text into an existing file leaves it the same file, so the id must not depend on
  // length, contents or time of change.
  write_file(dir / "a.htm", "rewritten in place");
  EXPECT_EQ(platform_file_id(a.c_str()), before);
  const std::optional<FileId> other = platform_file_id(b.c_str());
  // The move puts the file b.htm under the name a.htm. From here on that name must give b's id, no
  // longer the one it had before, and b.htm must give none.
  ASSERT_TRUE(platform_move_file(b.c_str(), a.c_str()));
  EXPECT_EQ(platform_file_id(a.c_str()), other);
  EXPECT_NE(platform_file_id(a.c_str()), before);
  EXPECT_FALSE(platform_file_id(b.c_str()));
}

TEST(SameFile, OutputAmongInputsGivesTheFirstInputThatIsIt) {
  TempDir dir;
  write_file(dir / "a.htm", "page");
  write_file(dir / "b.htm", "page");
  fs::create_hard_link(dir / "a.htm", dir / "hard.htm");
  // The order matters, since the answer is an index. hard.htm stands before a.htm and is the same
  // file, so the output a.htm gives 2 and not 3, and the missing input in between is passed over.
  const std::vector<std::string> inputs = {
      (dir / "b.htm").string(),
      (dir / "missing.htm").string(),
      (dir / "hard.htm").string(),
      (dir / "a.htm").string(),
  };
  EXPECT_EQ(output_among_inputs((dir / "a.htm").string().c_str(), inputs), 2u);
  // The output is found under another spelling than the one in the list.
  EXPECT_EQ(output_among_inputs((dir / "." / "b.htm").string().c_str(), inputs), 0u);
  // An output that does not exist yet cannot be one of the inputs. The next check shows that this
  // holds even when its name is in the list.
  EXPECT_EQ(output_among_inputs((dir / "c.htm").string().c_str(), inputs), std::nullopt);
  EXPECT_EQ(output_among_inputs((dir / "missing.htm").string().c_str(), inputs), std::nullopt);
  EXPECT_EQ(output_among_inputs((dir / "a.htm").string().c_str(), {}), std::nullopt);
  // A folder or a device is written without harm to what is read from it.
  const std::vector<std::string> special = {dir.str(), kittest::null_device};
  // Both names are in the list and exist, so the answer comes from the kind of file, not from a
  // failed comparison.
  EXPECT_EQ(output_among_inputs(dir.str().c_str(), special), std::nullopt);
  EXPECT_EQ(output_among_inputs(kittest::null_device, special), std::nullopt);
}

}  // namespace
