#include "linkcheck/tests/oracle/plain_readers.h"
#include "linkcheck/reference_index.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/testsupport/platform_expect.h"
#include "linkcheck/reference_file.h"

namespace {

// The lines that read_reference_line gives from the bytes, as C strings.
std::vector<std::string> lines_read(const std::string& bytes) {
  std::vector<std::string> lines;
  FILE* f = kittest::bytes_stream(bytes);
  char buffer[record_buffer_size];
  while (read_reference_line(buffer, f)) lines.emplace_back(buffer);
  std::fclose(f);
  return lines;
}

std::vector<std::string> lines_loaded(const std::string& bytes) {
  FILE* f = kittest::bytes_stream(bytes);
  ReferenceIndex index = load_reference_index(f);
  std::fclose(f);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < index.line_count(); ++i) lines.emplace_back(index.line(i));
  return lines;
}

// The loaded lines are the line reader's, long lines cut and the rest of
// them passed over, each line ending at its first NUL; files of more than
// one block too.
TEST(ReferenceIndex, LoadsTheLinesTheLineReaderGives) {
  const std::string piece(record_buffer_size - 1, 'x');
  const std::string cases[] = {
      "",
      "name:  a.htm\nref:   b.htm line#<3>\n",
      "no line feed at the end",
      "\n\n\n",
      piece + "\nafter",
      piece + piece + "y\n" + piece.substr(1) + "\n",
      std::string("ref:   a\0b line#<1>\nmark:  \0\n", 28),
      std::string(70000, 'z') + "\n" + std::string(140000, 'q'),
      piece.substr(1) + "\nnext\n" + piece + "\nnext\n" + piece + "w\nnext",
      piece.substr(1) + std::string(1, '\0') + "tail\nnext\n",
      std::string(65535, 'b') + "\nnext\n" + std::string(65536 - 1999, 'c') + "\nn",
  };
  for (const std::string& bytes : cases)
    EXPECT_EQ(lines_loaded(bytes), lines_read(bytes)) << bytes.substr(0, 30);

  std::mt19937 random(5);
  for (int round = 0; round < 50; ++round) {
    // Some rounds with lines of a few hundred bytes, some with lines of
    // thousands.
    const unsigned per_line_feed = round % 2 ? 333 : 3000;
    std::string bytes(std::size_t(random() % 200000), 'a');
    for (char& c : bytes) {
      const unsigned roll = random() % (3 * per_line_feed);
      c = roll < 3 ? '\n' : roll < 4 ? '\0' : char('a' + roll % 26);
    }
    EXPECT_EQ(lines_loaded(bytes), lines_read(bytes)) << "round " << round;
  }
}

}  // namespace
