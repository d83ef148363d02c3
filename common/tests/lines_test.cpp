// Line reading, blanks, case-blind search and the messages of the library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/files.h"
#include "common/messages.h"
#include "common/testsupport/platform_expect.h"
#include "common/textscan.h"

namespace {

// A real temporary file stands in for the input. tmpfile opens it in binary mode, so carriage
// returns arrive unchanged, and it is removed once the caller closes it.
FILE* memory_stream(const std::string& bytes) {
  FILE* f = tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  return f;
}

std::vector<std::string> all_pieces(const std::string& bytes, int size) {
  FILE* f = memory_stream(bytes);
  std::vector<std::string> pieces;
  // Filled with 'z' so that a missing end of string would show in the pieces. The size includes
  // the terminating zero: with 4, "abcdefgh" comes as "abc", "def" and "gh".
  std::vector<char> buffer(size_t(size), 'z');
  while (read_line_stripped(buffer.data(), size, f)) pieces.emplace_back(buffer.data());
  std::fclose(f);
  return pieces;
}

TEST(ReadLineStripped, SplitsLinesAndLongLinesIntoPieces) {
  struct Case {
    std::string input;
    int size;
    std::vector<std::string> pieces;
  } cases[] = {
      {"one\ntwo\n", 10, {"one", "two"}},
      {"last line without end", 100, {"last line without end"}},
      {"abcdefgh\nxy\n", 4, {"abc", "def", "gh", "xy"}},
      {"abc\n", 4, {"abc", ""}},  // three characters fill the piece; the line end comes alone
      {"\n\n", 5, {"", ""}},
      {"", 5, {}},
      {"cr\r\n", 10, {"cr\r"}},  // byte-exact: only the line feed goes
  };
  for (const Case& c : cases) EXPECT_EQ(all_pieces(c.input, c.size), c.pieces) << c.input;
}

// The result tells whether only blanks came before the line end or the end of the text. The cursor
// stops on the line feed, not behind it: "\r\x01 \n" gives 3. Where char is signed, 0xE9 is
// negative, so a plain comparison with ' ' would take it for a blank.
TEST(SkipBlanks, StopsAtTextOrLineEnd) {
  struct Case {
    const char* text;
    bool blank;
    size_t stop;
  } cases[] = {
      {" \t", true, 2},       {"  x", false, 2}, {" \xe9", false, 1},  // bytes above 127 are text
      {"\r\x01 \n", true, 3}, {"", true, 0},     {"x", false, 0},
  };
  for (const Case& c : cases) {
    const char* cursor = c.text;
    EXPECT_EQ(skip_blanks(&cursor), c.blank) << c.text;
    EXPECT_EQ(size_t(cursor - c.text), c.stop) << c.text;
  }
}

// A second "htm" stands at 19, so 6 proves that the first match is given. An empty search text
// finds nothing, whereas strstr would return the start.
TEST(FindTextNocase, FindsFirstCaseBlindMatch) {
  const char* text = "Index.HTM and more htm";
  EXPECT_EQ(find_text_nocase(text, "htm"), text + 6);
  EXPECT_EQ(find_text_nocase(text, "INDEX"), text);
  EXPECT_EQ(find_text_nocase(text, "More"), text + 14);
  EXPECT_EQ(find_text_nocase(text, ""), nullptr);
  EXPECT_EQ(find_text_nocase(text, "html"), nullptr);
  EXPECT_EQ(find_text_nocase("ab", "abc"), nullptr);
  // Only ASCII letters fold: 0xC9 and 0xE9 stay different bytes.
  EXPECT_EQ(find_text_nocase("\xc9", "\xe9"), nullptr);
}

TEST(Warn, WritesOneLineAndReturns) {
  FILE* capture = tmpfile();
  // The stream is shared by the whole program, so it is put back before the capture is closed;
  // later messages would otherwise go to a closed file.
  FILE* saved = message_stream;
  message_stream = capture;
  warn("no %s", "*.htm");
  message_stream = saved;
  std::rewind(capture);
  char text[64] = {};
  std::fread(text, 1, sizeof text - 1, capture);
  std::fclose(capture);
  EXPECT_STREQ(text, "no *.htm\n");
}

// What main does with a failure: the message, the Enter wait, the status.
TEST(FailDeathTest, FatalComplaintWaitsForEnterThenEndsTheRun) {
  // EXPECT_EXIT runs the statement in a child process and matches its standard error, so neither
  // the redirected input nor the exit touches the other tests. run_main turns the failure into the
  // status that std::exit passes on.
  EXPECT_EXIT(
      {
        std::freopen(kittest::null_device, "r", stdin);  // end of input: the wait returns at once
        std::exit(run_main([]() -> int { fail(1, "very lengthy %s", "x.htm"); }));
      },
      testing::ExitedWithCode(1), "^very lengthy x\\.htm\n \\(press enter\\)$");
}

TEST(FailDeathTest, OpenFailureNamesPathAndModeAndEndsWithThree) {
  auto open_in_main = [](const char* path, const char* mode) {
    std::exit(run_main([&] {
      open_file(path, mode);
      return 0;
    }));
  };
  EXPECT_EXIT(open_in_main("/no/such/folder/x.idx", "w"), testing::ExitedWithCode(3),
              "^couldn't open /no/such/folder/x\\.idx for w\\.$");
  // On Linux fopen opens a folder for reading without complaint and only a later read fails, so a
  // null check alone would not catch this case.
  EXPECT_EXIT(open_in_main("/", "rb"), testing::ExitedWithCode(3), "^couldn't open / for rb\\.$");
}

// Throwing bad_alloc directly tests how run_main reports it without using up any memory.
TEST(FailDeathTest, ExhaustedMemoryEndsWithSeven) {
  EXPECT_EXIT(std::exit(run_main([]() -> int { throw std::bad_alloc(); })), testing::ExitedWithCode(7),
              "^ran out of memory\\.$");
}

TEST(FailDeathTest, UnwritableOutputSaysSoWithThree) {
  if (!kittest::full_device) GTEST_SKIP() << "no device on which every write fails";
  EXPECT_EXIT(std::exit(run_main([] {
                FileHandle f = open_file(kittest::full_device, "w");
                std::fputs("x\n", f.get());
                // Two bytes fit the stream's buffer, so fputs succeeds and the full device is
                // noticed only when closing writes them out. The handle is moved in, which leaves
                // f without a stream to close again.
                close_checked(std::move(f), kittest::full_device);
                return 0;
              })),
              testing::ExitedWithCode(3), "^couldn't write /dev/full\n$");
}

}  // namespace
