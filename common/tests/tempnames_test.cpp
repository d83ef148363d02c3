#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/files.h"
#include "common/platform.h"
#include "common/tempnames.h"
#include "common/testsupport/platform_expect.h"
#include "common/testsupport/run_program.h"

namespace fs = std::filesystem;
using kittest::TempDir;
using kittest::write_file;

namespace {

class InTempFolder : public testing::Test {
 protected:
  void SetUp() override {
    saved = fs::current_path();
    fs::current_path(dir.path());
  }
  void TearDown() override { fs::current_path(saved); }
  TempDir dir;
  fs::path saved;
};

// The odometer keeps its value for the whole run, so one test walks it.
TEST_F(InTempFolder, TempNamesCountLikeAnOdometerAndSkipLeftovers) {
  TempNames names;
  auto take_temp_name = [&](const char* extension) { return names.take(extension); };
  write_file("AAAAAAA~.Q~Z", "left over from an earlier run");
  EXPECT_EQ(take_temp_name(".Q~Z"), "AAAAAAB~.Q~Z");
  EXPECT_TRUE(fs::exists("AAAAAAB~.Q~Z"));
  EXPECT_EQ(fs::file_size("AAAAAAB~.Q~Z"), 0u);
  EXPECT_EQ(take_temp_name(".Q~Z"), "AAAAAAC~.Q~Z");

  // A letter past 'Z' carries into the one before it.
  for (char c = 'D'; c <= 'Z'; ++c) write_file(std::string("AAAAAA") + c + "~.Q~Z", "");
  EXPECT_EQ(take_temp_name(nullptr), "AAAAABA~.Q~Z");

  // A new extension keeps the counter; without one the last extension stays.
  EXPECT_EQ(take_temp_name(".tmp"), "AAAAABA~.tmp");
  EXPECT_EQ(take_temp_name(nullptr), "AAAAABB~.tmp");
}

// A name taken and held, written through a stream on the held file: names
// in use are passed over, a link under the next name is never followed,
// and the stream reads back what it wrote, in text mode.
TEST_F(InTempFolder, HeldTempNamesNeverGoThroughALink) {
  TempNames names;
  HeldFile hold;
  write_file("AAAAAAA~.txt", "left over");
  write_file("victim.dat", "precious");
  if (kittest::has_symlinks) fs::create_symlink("victim.dat", "AAAAAAB~.txt");
  fs::create_directory(kittest::has_symlinks ? "AAAAAAC~.txt" : "AAAAAAB~.txt");
  const std::string name = names.take(".txt", &hold);
  FileHandle stream(hold.write_stream("w+"));
  EXPECT_EQ(name, kittest::has_symlinks ? "AAAAAAD~.txt" : "AAAAAAC~.txt");
  ASSERT_TRUE(stream);
  std::fputs("one\ntwo\n", stream.get());
  ASSERT_EQ(std::fflush(stream.get()), 0);
  std::rewind(stream.get());
  char line[16];
  ASSERT_TRUE(std::fgets(line, sizeof line, stream.get()));
  EXPECT_STREQ(line, "one\n");
  stream.reset();
  EXPECT_EQ(kittest::read_file(name), "one\r\ntwo\r\n");
  EXPECT_EQ(kittest::read_file("victim.dat"), "precious");
  EXPECT_EQ(kittest::read_file("AAAAAAA~.txt"), "left over");
}

TEST_F(InTempFolder, BackupNameReplacesTheExtension) {
  struct Case {
    const char* path;
    const char* backup;
  } cases[] = {
      {"doc/page.htm", "doc/page.b~k"}, {"page.html", "page.b~k"}, {"page.htm", "page.b~k"},
      {"dir.x/page", "dir.x/page.b~k"}, {"noext", "noext.b~k"},    {"a.b.c", "a.b.b~k"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(backup_name_for(c.path), c.backup);
  }
}

TEST_F(InTempFolder, BackupNameKeepsWindowsFolderParts) {
  if (!kittest::windows_path_rules) GTEST_SKIP() << "'\\' and ':' are name characters here";
  struct Case {
    const char* path;
    const char* backup;
  } cases[] = {
      {"doc\\page.htm", "doc\\page.b~k"}, {"dir.x\\page", "dir.x\\page.b~k"},
      {"C:page.htm", "C:page.b~k"},       {"C:dir.x\\page", "C:dir.x\\page.b~k"},
      {"C:noext", "C:noext.b~k"},
  };
  for (const Case& c : cases) EXPECT_EQ(backup_name_for(c.path), c.backup) << c.path;
}

TEST(ScratchNames, CountLikeTheOdometerAndAreKnownByTheirForm) {
  EXPECT_EQ(scratch_name(0), "AAAAAAA~.Q~Z");
  EXPECT_EQ(scratch_name(1), "AAAAAAB~.Q~Z");
  EXPECT_EQ(scratch_name(26), "AAAAABA~.Q~Z");
  EXPECT_EQ(scratch_name(scratch_name_count - 1, ".tmp"), "ZZZZZZZ~.tmp");
  for (const char* name : {"AAAAAAA~.Q~Z", "QWERTYZ~.Q~Z", "ZZZZZZZ~.Q~Z"})
    EXPECT_TRUE(is_scratch_name(name)) << name;
  for (const char* name : {"AAAAAA~.Q~Z", "AAAAAAAA~.Q~Z", "aAAAAAA~.Q~Z", "AAAAAAA~.q~z", "AAAAAAA~.tmp",
                           "AAAAAAAA.Q~Z", "AAAAAAA~.Q~Zx", "page.Q~Z", "a.b~k", "dir/AAAAAAA~.Q~Z"})
    EXPECT_FALSE(is_scratch_name(name)) << name;
}

}  // namespace
