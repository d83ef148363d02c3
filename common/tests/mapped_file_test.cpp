// Mapped files: a regular file's bytes in place, everything else refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform.h"
#include "common/testsupport/platform_expect.h"
#include "common/testsupport/run_program.h"

using kittest::TempDir;
using kittest::write_file;

namespace {

// The length is passed along because the bytes may hold a NUL, at which a string built from the
// pointer alone would end.
std::string mapped_bytes(const MappedFile& file) { return std::string(file.data(), file.size()); }

TEST(MappedFile, GivesARegularFilesBytesAsTheyAre) {
  if (!kittest::maps_files) GTEST_SKIP() << "the kit maps no files here";
  TempDir dir;
  // Line ends must come through untranslated, a NUL must not end the text (3 + 1 + 6 + 2 = 12
  // bytes), and the last case has 12305 + 6 = 12311 bytes, which is no multiple of 4096.
  const std::string cases[] = {
      "a\r\nb\rc\n",
      std::string("nul\0inside\r\n", 12),
      std::string(3 * 4096 + 17, 'x') + "\r\n;end",
  };
  for (const std::string& bytes : cases) {
    write_file(dir / "f.txt", bytes);
    MappedFile file;
    // The limit equals the file's length, so it is inclusive.
    ASSERT_TRUE(file.map((dir / "f.txt").string().c_str(), bytes.size()));
    EXPECT_EQ(mapped_bytes(file), bytes);
  }
  write_file(dir / "empty.txt", "");
  // An empty file counts as mapped, with size 0, although POSIX mmap refuses a length of zero.
  MappedFile empty;
  ASSERT_TRUE(empty.map((dir / "empty.txt").string().c_str(), 100));
  EXPECT_EQ(empty.size(), 0u);
}

TEST(MappedFile, RefusesWhatIsNoRegularFileOrTooLong) {
  TempDir dir;
  write_file(dir / "f.txt", "12345");
  std::vector<std::string> refused = {(dir / "missing").string(), dir.str(), kittest::null_device};
  if (kittest::has_fifos) {
    ASSERT_TRUE(kittest::make_fifo((dir / "fifo").string()));
    refused.push_back((dir / "fifo").string());  // refused at once, never waited on
  }
  for (const std::string& path : refused) {
    MappedFile file;
    // The limit of 1 MiB is far above these cases, so a refusal comes from the kind of file and
    // not from its length.
    EXPECT_FALSE(file.map(path.c_str(), 1 << 20)) << path;
    EXPECT_EQ(file.size(), 0u) << path;
  }
  MappedFile file;
  // Five bytes are refused under a limit of 4 and taken under 5. The same object is used for both,
  // so a refused map must leave it ready for another try.
  EXPECT_FALSE(file.map((dir / "f.txt").string().c_str(), 4));
  EXPECT_EQ(file.size(), 0u);
  EXPECT_EQ(file.map((dir / "f.txt").string().c_str(), 5), kittest::maps_files);
}

// A file cut short by another program while it is mapped: reading past its
// new end ends the process with the message and status given, not by a
// signal.
TEST(MappedFileDeathTest, AFileCutShortWhileMappedEndsTheRunWithItsMessage) {
  if (!kittest::maps_files) GTEST_SKIP() << "the kit maps no files here";
  TempDir dir;
  const std::string bytes(16 * 4096, 'x');
  write_file(dir / "f.txt", bytes);
  MappedFile file;
  ASSERT_TRUE(file.map((dir / "f.txt").string().c_str(), bytes.size()));
  // The mapping still spans 16 pages of 4096 bytes, but the file behind it now has none. The read
  // below, at byte 49152, is inside the mapping and past the file's end.
  std::filesystem::resize_file(dir / "f.txt", 0);
  // The block runs in a child process, so neither the fault nor the exit touches the test program.
  // The volatile variable keeps the read from being optimised away. If the read went through,
  // _Exit(0) would give the wrong status and fail the test.
  EXPECT_EXIT(
      {
        platform_end_on_mapped_file_fault("the file was cut short\n", 3);
        volatile char c = file.data()[12 * 4096];
        (void)c;
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(3), "the file was cut short");
}

}  // namespace
