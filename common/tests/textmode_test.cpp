// Text-mode files: CR LF on disk, a line feed in the program.
#include <gtest/gtest.h>

#include <cerrno>

#include <string>

#include "common/platform.h"
#include "common/testsupport/platform_expect.h"
#include "common/testsupport/run_program.h"

using kittest::read_file;
using kittest::TempDir;
using kittest::write_file;

namespace {

std::string read_all(FILE* f) {
  std::string out;
  int c;
  while ((c = std::fgetc(f)) != EOF) out += char(c);
  return out;
}

TEST(TextMode, WritesLineFeedsAsCrLf) {
  TempDir dir;
  auto path = dir / "out.txt";
  FILE* f = platform_fopen(path.string().c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("one\ntwo\r\n\nend", f);
  std::fclose(f);
  EXPECT_EQ(read_file(path), "one\r\ntwo\r\r\n\r\nend");
}

TEST(TextMode, ReadsCrLfAsLineFeedAndKeepsLoneCr) {
  TempDir dir;
  struct Case {
    std::string disk, read;
  } cases[] = {
      {"a\r\nb\rc\r\n", "a\nb\rc\n"},
      {"\r\r\n\r", "\r\n\r"},
      {std::string(65535, 'x') + "\r\n", std::string(65535, 'x') + "\n"},  // CR at a block end
      {std::string(65535, 'x') + "\rY", std::string(65535, 'x') + "\rY"},
  };
  for (const Case& c : cases) {
    write_file(dir / "in.txt", c.disk);
    FILE* f = platform_fopen((dir / "in.txt").string().c_str(), "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(read_all(f), c.read);
    std::rewind(f);  // a second pass after rewinding reads the same
    EXPECT_EQ(read_all(f), c.read);
    std::fclose(f);
  }
}

TEST(TextMode, BinaryModeIsByteExact) {
  TempDir dir;
  write_file(dir / "in.bin", "a\r\nb\n");
  FILE* f = platform_fopen((dir / "in.bin").string().c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(read_all(f), "a\r\nb\n");
  std::fclose(f);
}

TEST(TextMode, FolderIsNoFile) {
  TempDir dir;
  for (const char* mode : {"r", "rb", "w", "wb+"})
    EXPECT_EQ(platform_fopen(dir.str().c_str(), mode), nullptr) << mode;
}

TEST(TextMode, FlushToDiskWorksOnBinaryStreams) {
  TempDir dir;
  FILE* f = platform_fopen((dir / "f").string().c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("x\n", f);
  EXPECT_TRUE(platform_flush_to_disk(f));
  std::fclose(f);
}

TEST(TextMode, SpecialFilesOpenAsMissingOnesWithoutWaiting) {
  if (!kittest::has_fifos) GTEST_SKIP() << "no FIFOs in this file system";
  TempDir dir;
  const std::string fifo = (dir / "pipe").string();
  ASSERT_TRUE(kittest::make_fifo(fifo));
  // A FIFO without a writer would block open() for reading, and one without
  // a reader would block it for writing.
  for (const char* mode : {"r", "rb", "w", "wb"}) {
    errno = 0;
    EXPECT_EQ(platform_fopen(fifo.c_str(), mode), nullptr) << mode;
    EXPECT_NE(errno, 0) << mode;
  }
}

TEST(TextMode, CharacterDevicesAreFiles) {
  // The null device reads empty.
  FILE* null = platform_fopen(kittest::null_device, "r");
  ASSERT_NE(null, nullptr);
  EXPECT_EQ(std::fgetc(null), EOF);
  std::fclose(null);
}

}  // namespace
