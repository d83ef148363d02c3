// Flushing several written streams to the disk together.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/platform.h"
#include "common/testsupport/run_program.h"

using kittest::read_file;
using kittest::TempDir;
using kittest::write_file;

namespace {

struct Streams {
  std::vector<FileHandle> handles;
  std::vector<FILE*> files() const {
    std::vector<FILE*> all;
    for (const FileHandle& h : handles) all.push_back(h.get());
    return all;
  }
};

TEST(FlushAll, AllWrittenStreamsAreFlushedAndKeepTheirBytes) {
  TempDir dir;
  Streams s;
  for (int i = 0; i < 5; ++i) {
    const std::string path = (dir / ("f" + std::to_string(i))).string();
    s.handles.emplace_back(platform_fopen(path.c_str(), "wb"));
    ASSERT_TRUE(s.handles.back());
    // Still in the stream's buffer: the flush writes it out first.
    std::fputs(("content " + std::to_string(i) + "\r\n").c_str(), s.handles.back().get());
  }
  EXPECT_EQ(platform_flush_all_to_disk(s.files()), 5u);
  s.handles.clear();
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(read_file(dir / ("f" + std::to_string(i))), "content " + std::to_string(i) + "\r\n");
  EXPECT_EQ(platform_flush_all_to_disk({}), 0u);
}

TEST(FlushAll, GivesTheFirstStreamThatCouldNotBeWritten) {
  TempDir dir;
  const std::string names[] = {"a", "b", "c", "d"};
  for (const std::string& n : names) write_file(dir / n, "old");
  // c is open for reading only: writing to it fails, and so does its flush.
  const char* modes[] = {"wb", "wb", "rb", "wb"};
  for (int round = 0; round < 2; ++round) {
    Streams s;
    for (int i = 0; i < 4; ++i) {
      s.handles.emplace_back(platform_fopen((dir / names[i]).string().c_str(), modes[i]));
      ASSERT_TRUE(s.handles.back());
      if (round == 1 || i != 2) std::fputs("new", s.handles.back().get());
    }
    // Without the failed write every stream is done.
    EXPECT_EQ(platform_flush_all_to_disk(s.files()), round == 1 ? 2u : 4u) << round;
  }
  EXPECT_EQ(read_file(dir / "a"), "new");
  EXPECT_EQ(read_file(dir / "c"), "old");
}

}  // namespace
