// Keeping a second name for a file's content, flushing a folder, and the
// folder lock that keeps two runs apart.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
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

// A file just written is of age 0 at once: the file system's fine clock
// can run a second ahead of time() at the turn of a second, which must not
// make the file younger than 0. Written again and again across two turns.
TEST(HeldFileTest, AFileJustWrittenHasAgeZero) {
  TempDir dir;
  const std::string name = (dir / "just").string();
  int kept = 0;
  const std::time_t start = std::time(nullptr);
  while (std::time(nullptr) < start + 2) {
    write_file(name, "x");
    if (!platform_remove_unheld(name.c_str(), 0)) ++kept;
  }
  EXPECT_EQ(kept, 0);
}

// A file a process holds is left by the removal of leftovers; once the hold
// goes, the file is removed, unless it was written a moment ago. Links,
// folders and missing names are never removed.
TEST(HeldFileTest, RemovalOfLeftoversSparesHeldAndFreshFiles) {
  TempDir dir;
  const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const std::string held_name = (dir / "held").string();
  {
    HeldFile hold;
    ASSERT_EQ(hold.create_new(held_name.c_str()), CreateResult::created);
    EXPECT_EQ(HeldFile().create_new(held_name.c_str()), CreateResult::exists);
    FILE* f = hold.write_stream();
    ASSERT_NE(f, nullptr);
    std::fputs("new text", f);
    std::fclose(f);
    EXPECT_EQ(read_file(held_name), "new text");
    fs::last_write_time(held_name, hour_ago);
    EXPECT_FALSE(platform_remove_unheld(held_name.c_str(), 5));
    EXPECT_TRUE(fs::exists(held_name));
  }
  EXPECT_TRUE(platform_remove_unheld(held_name.c_str(), 5));
  EXPECT_FALSE(fs::exists(held_name));

  write_file(dir / "fresh", "just written");
  EXPECT_FALSE(platform_remove_unheld((dir / "fresh").string().c_str(), 5));
  EXPECT_TRUE(platform_remove_unheld((dir / "fresh").string().c_str(), 0));
  fs::create_directory(dir / "folder");
  EXPECT_FALSE(platform_remove_unheld((dir / "folder").string().c_str(), 0));
  EXPECT_FALSE(platform_remove_unheld((dir / "missing").string().c_str(), 0));
  if (kittest::has_symlinks) {
    write_file(dir / "target", "kept");
    fs::create_symlink("target", dir / "link");
    EXPECT_FALSE(platform_remove_unheld((dir / "link").string().c_str(), 0));
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
  }
}

// What the groomer compares before it replaces a file: the same file,
// unchanged, until it is written or another takes its name; a link's own
// name is not its target.
TEST(FileStateTest, ChangesAndLinksShow) {
  TempDir dir;
  const std::string page = (dir / "page").string();
  write_file(page, "text");
  const FileState before = platform_name_state(page.c_str());
  EXPECT_TRUE(before.exists && before.regular && !before.symlink);
  EXPECT_EQ(before.size, 4u);
  EXPECT_EQ(before.links, 1u);
  EXPECT_TRUE(same_file_unchanged(before, platform_name_state(page.c_str())));
  FILE* f = std::fopen(page.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(same_file_unchanged(before, platform_stream_state(f)));
  std::fclose(f);

  fs::last_write_time(page, fs::last_write_time(page) - std::chrono::seconds(10));
  EXPECT_FALSE(same_file_unchanged(before, platform_name_state(page.c_str())));  // written at another time
  const FileState touched = platform_name_state(page.c_str());
  write_file(dir / "new", "text");
  fs::last_write_time(dir / "new", fs::last_write_time(page));
  fs::rename(dir / "new", page);
  EXPECT_FALSE(same_file_unchanged(touched, platform_name_state(page.c_str())));  // another file
  EXPECT_FALSE(same_file_unchanged(touched, platform_name_state((dir / "missing").string().c_str())));

  fs::create_hard_link(page, dir / "second");
  EXPECT_EQ(platform_name_state(page.c_str()).links, 2u);
  if (kittest::has_symlinks) {
    fs::create_symlink("page", dir / "link");
    const FileState link = platform_name_state((dir / "link").string().c_str());
    EXPECT_TRUE(link.exists && link.symlink && !link.regular);
  }
}

}  // namespace
