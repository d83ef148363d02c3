// Keeping a second name for a file's content, flushing a folder, and the
// folder lock that keeps two runs apart.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/platform.h"
#include "common/testsupport/platform_expect.h"
#include "common/testsupport/run_program.h"

namespace fs = std::filesystem;
using kittest::read_file;
using kittest::TempDir;
using kittest::write_file;

namespace {

TEST(KeepCopy, NewNameGetsTheContentAndTheFileStays) {
  TempDir dir;
  const std::string page = (dir / "page").string(), keep = (dir / "keep").string();
  write_file(page, "old text");
  chmod(page.c_str(), 0640);
  ASSERT_TRUE(platform_keep_copy(page.c_str(), keep.c_str()));
  EXPECT_EQ(read_file(page), "old text");
  EXPECT_EQ(read_file(keep), "old text");
  // Replacing the file by rename leaves the kept content as it was.
  write_file(dir / "new", "new text");
  ASSERT_TRUE(platform_move_file((dir / "new").string().c_str(), page.c_str()));
  EXPECT_EQ(read_file(keep), "old text");
  struct stat st;
  ASSERT_EQ(stat(keep.c_str(), &st), 0);
  if (kittest::has_permission_bits) {
    EXPECT_EQ(st.st_mode & 0777, 0640u);
  }
}

TEST(KeepCopy, TakenNameOrMissingFileMakesNothing) {
  TempDir dir;
  write_file(dir / "page", "old text");
  write_file(dir / "taken", "someone else's");
  const std::string page = (dir / "page").string();
  EXPECT_FALSE(platform_keep_copy(page.c_str(), (dir / "taken").string().c_str()));
  EXPECT_EQ(read_file(dir / "taken"), "someone else's");
  fs::create_directory(dir / "folder");
  EXPECT_FALSE(platform_keep_copy(page.c_str(), (dir / "folder").string().c_str()));
  EXPECT_FALSE(platform_keep_copy((dir / "missing").string().c_str(), (dir / "keep").string().c_str()));
  EXPECT_FALSE(fs::exists(dir / "keep"));
}

TEST(KeepCopy, CopiesWhereNoLinkCanBeMade) {
  TempDir dir;
  struct stat here {
  }, shm{};
  if (stat("/dev/shm", &shm) != 0 || stat(dir.str().c_str(), &here) != 0 || shm.st_dev == here.st_dev)
    GTEST_SKIP() << "no second file system at hand";
  const std::string from = "/dev/shm/helpkit-keep-" + std::to_string(getpid());
  write_file(from, "across");
  chmod(from.c_str(), 0604);
  const bool kept = platform_keep_copy(from.c_str(), (dir / "keep").string().c_str());
  EXPECT_EQ(read_file(from), "across");
  fs::remove(from);
  ASSERT_TRUE(kept);
  EXPECT_EQ(read_file(dir / "keep"), "across");
  struct stat st;
  ASSERT_EQ(stat((dir / "keep").string().c_str(), &st), 0);
  if (kittest::has_permission_bits) {
    EXPECT_EQ(st.st_mode & 0777, 0604u);
  }
}

TEST(SyncFolder, FolderOfAPathIsFlushed) {
  TempDir dir;
  write_file(dir / "a", "x");
  EXPECT_TRUE(platform_sync_folder_of((dir / "a").string().c_str()));
  EXPECT_TRUE(platform_sync_folder_of("a-name-in-the-current-folder"));
}

TEST(FolderLockTest, OneHolderAtATimePerFolder) {
  TempDir dir;
  fs::create_directory(dir / "other");
  auto first = std::make_unique<FolderLock>();
  ASSERT_EQ(first->lock((dir / "a.htm").string(), false), FolderLock::Result::locked);
  {
    FolderLock second;
    EXPECT_EQ(second.lock((dir / "b.htm").string(), false), FolderLock::Result::busy);
    FolderLock elsewhere;
    EXPECT_EQ(elsewhere.lock((dir / "other" / "b.htm").string(), false), FolderLock::Result::locked);
  }
  first.reset();  // the holder goes, and the lock with it
  FolderLock second;
  EXPECT_EQ(second.lock((dir / "b.htm").string(), true), FolderLock::Result::locked);
  FolderLock missing;
  EXPECT_EQ(missing.lock((dir / "no" / "such" / "x").string(), false), FolderLock::Result::unavailable);
}

}  // namespace
