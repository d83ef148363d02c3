// Unit Sbrs, as tables.
#include "sbrs/sbrs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace Sbrs;

namespace {

// Builds the complete text that SafeFormat returns when a conversion fails, with CRLF line ends,
// so the tests can compare a whole diagnostic exactly instead of searching it for fragments.
std::string Diagnostic(const std::string& message, const std::string& format) {
  return "Format() error in program!\r\nError:\r\n" + message + "\r\nFormat:\r\n" + format;
}

TEST(Sbrs, ProgramDirIsTheTestProgramsFolder) {
  std::string dir = ProgramDir();
  // ASSERT rather than EXPECT ends the test here on failure, because back() on an empty string is
  // undefined.
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_NE(dir[dir.size() - 2], '/');
  EXPECT_EQ(dir + "", QCoreApplication::applicationDirPath().toStdString() + "/");
  EXPECT_EQ(ProgramDir(), dir);
}

TEST(Sbrs, WithTrailingBackslash) {
  struct Row { const char* in; const char* out; };
  // A final backslash is replaced, not followed by a slash, and an empty path becomes "/". Only
  // the last character matters: "a//" keeps both slashes.
  for (const Row& r : std::vector<Row>{{"a", "a/"}, {"a/", "a/"}, {"a\\", "a/"}, {"", "/"}, {"/x/y", "/x/y/"}, {"a//", "a//"}})
    EXPECT_EQ(WithTrailingBackslash(r.in), r.out) << r.in;
}

TEST(Sbrs, MakeAbsolute) {
  const std::string dir = ProgramDir();
  struct Row { const char* in; std::string out; };
  // A leading slash or backslash, or a colon in second place, leaves the path alone, and so does
  // an empty string. Other paths get the program folder put in front as plain text: backslashes
  // stay and ".." is not resolved.
  for (const Row& r : std::vector<Row>{
           {"", ""},
           {"/etc/x.ini", "/etc/x.ini"},
           {"\\x.ini", "\\x.ini"},
           {"c:x.ini", "c:x.ini"},
           {"a:b/c", "a:b/c"},
           {"sub/a.ini", dir + "sub/a.ini"},
           {"sub\\a.ini", dir + "sub\\a.ini"},
           {"vaskhelp.ini", dir + "vaskhelp.ini"},
           {"../up.ini", dir + "../up.ini"},
       })
    EXPECT_EQ(MakeAbsolute(r.in), r.out) << r.in;
}

TEST(Sbrs, CharAt) {
  struct Row { const char* text; std::size_t pos; char out; };
  // Positions count from 1. Position 0 and positions past the end give '\0' instead of reading out
  // of bounds.
  for (const Row& r : std::vector<Row>{{"", 1, '\0'}, {"", 0, '\0'}, {"abc", 1, 'a'}, {"abc", 3, 'c'}, {"abc", 4, '\0'}, {";x", 1, ';'}})
    EXPECT_EQ(CharAt(r.text, r.pos), r.out) << r.text << " " << r.pos;
}

TEST(Sbrs, ParseInt) {
  struct Row { const char* text; int out; };
  // Spaces are skipped even between digits, so "1 2" gives 12. A minus sets the sign wherever it
  // stands before the parse stops: "5-" and "--5" both give -5. Any other character ends the
  // number, so "0x10" and "+3" give 0. The smallest int is written as a subtraction because
  // 2147483648 by itself does not fit an int.
  for (const Row& r : std::vector<Row>{
           {"12", 12}, {"1 2", 12}, {"-5", -5}, {"5-", -5}, {"--5", -5}, {"7 days", 7}, {"days 7", 0}, {"", 0},
           {"   42", 42}, {"0x10", 0}, {"+3", 0}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
           {"12=3", 12}, {"3 word", 3},
       })
    EXPECT_EQ(ParseInt(r.text), r.out) << r.text;
}

TEST(Sbrs, SpacesAndUnderscores) {
  struct Row { const char* spaces; const char* underscores; };
  // Each row is checked in both directions, so no text here may mix spaces and underscores; such a
  // text would not survive the round trip.
  for (const Row& r : std::vector<Row>{{"", ""}, {"Main Screen", "Main_Screen"}, {"A  B", "A__B"}, {" x ", "_x_"}, {"a-b.c", "a-b.c"}}) {
    EXPECT_EQ(SpacesToUnderscores(r.spaces), r.underscores);
    EXPECT_EQ(UnderscoresToSpaces(r.underscores), r.spaces);
  }
  EXPECT_EQ(UnderscoresToSpaces("Appdemo1_Help"), "Appdemo1 Help");
}

TEST(Sbrs, SafeFormatFormats) {
  EXPECT_EQ(SafeFormat("%d found", 5), "5 found");
  EXPECT_EQ(SafeFormat("Couldn't load %s; sorry", std::string("/a/b.idx")), "Couldn't load /a/b.idx; sorry");
  EXPECT_EQ(SafeFormat("vaskhelp (%s:%s:%s/%s/%s)", "qt6", "x11", "11", "12", "2007"), "vaskhelp (qt6:x11:11/12/2007)");
  EXPECT_EQ(SafeFormat("%5d|%-5d|%05d", 42, 42, 42), "   42|42   |00042");
  EXPECT_EQ(SafeFormat("%x %X %o %u", 255, 255u, 8, 7u), "ff FF 10 7");
  EXPECT_EQ(SafeFormat("%.2f %e", 3.14159, 1.0), "3.14 1.000000e+00");
  EXPECT_EQ(SafeFormat("%c%c", 'o', 'k'), "ok");
  // A star takes its value from the argument list, ahead of the value to print: width 4 pads 7 to
  // "   7", and precision 2 cuts "abcdef" to "ab".
  EXPECT_EQ(SafeFormat("%*d|%.*s", 4, 7, 2, "abcdef"), "   7|ab");
  EXPECT_EQ(SafeFormat("100%%"), "100%");
  EXPECT_EQ(SafeFormat("%ld %lld %hd", 1L, 2LL, 3), "1 2 3");
  // The explicit length 3 keeps the embedded NUL, which must reach the output instead of ending
  // the string.
  EXPECT_EQ(SafeFormat("%s", std::string("a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(SafeFormat("%-4s|%4s", "ab", "cd"), "ab  |  cd");
  // Surplus arguments are ignored, whereas a missing one yields a diagnostic.
  EXPECT_EQ(SafeFormat("no conversions", 1, 2), "no conversions");
  EXPECT_EQ(SafeFormat("%s", static_cast<const char*>(nullptr)), "(null)");
}

TEST(Sbrs, SafeFormatNeverFails) {
  const std::string mismatch = " invalid or incompatible with argument";
  struct Row { std::string format; std::string result; };
  // Types must match the conversion with no implicit change between int and double: 5 is refused
  // for %f and 2.5 for %d. Each row repeats its format so that the loop can look for it at the end
  // of the result.
  for (const Row& r : std::vector<Row>{
           {"%d found", SafeFormat("%d found", "text")},
           {"%s", SafeFormat("%s", 5)},
           {"%f", SafeFormat("%f", 5)},
           {"%d", SafeFormat("%d", 2.5)},
           {"%d %d", SafeFormat("%d %d", 1)},
           {"%n", SafeFormat("%n", 1)},
           {"%q", SafeFormat("%q", 1)},
           {"abc %", SafeFormat("abc %", 1)},
           {"%1$d", SafeFormat("%1$d", 1)},
           {"%999999999d", SafeFormat("%999999999d", 1)},
           {"%*d", SafeFormat("%*d", "w", 1)},
           {"%p", SafeFormat("%p", 1)},
       }) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(r.result.rfind("Format() error in program!\r\nError:\r\n", 0), 0u) << r.format;
    // The 11 is the length of "\r\nFormat:\r\n". For "%d found", 8 characters long, the last 19
    // characters are compared.
    EXPECT_EQ(r.result.substr(r.result.size() - r.format.size() - 11), "\r\nFormat:\r\n" + r.format) << r.format;
  }
  EXPECT_EQ(SafeFormat("%d found", "text"), Diagnostic("Format '%d'" + mismatch + " (text)", "%d found"));
  // The first %d succeeds, yet its output is dropped: the result is the diagnostic alone.
  EXPECT_EQ(SafeFormat("%d %d", 1), Diagnostic("No argument for format '%d'", "%d %d"));
}

// Feeds the bytes to ReadTextLine through a temporary file and collects lines until it returns
// false. tmpfile opens in binary mode, so CR and LF arrive untranslated.
std::vector<std::string> ReadLines(const std::string& bytes, bool* last_false = nullptr) {
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  // A stream needs repositioning between writing and reading; this also returns to the first byte.
  std::rewind(f);
  std::vector<std::string> lines;
  std::string line;
  while (ReadTextLine(f, line)) lines.push_back(line);
  if (last_false) *last_false = line.empty();
  std::fclose(f);
  return lines;
}

TEST(Sbrs, ReadTextLine) {
  using V = std::vector<std::string>;
  struct Row { std::string bytes; V lines; };
  // CR ends a line, LF is dropped wherever it stands, and text after the last CR is lost unless it
  // fills 500 characters, at which point a line is cut. In the last row the LF does not count, so
  // 499 a's take one b to reach 500, the next 500 b's form a line, and the remaining 99 are
  // dropped.
  for (const Row& r : std::vector<Row>{
           {"", {}},
           {"a\r\nb\r\n", {"a", "b"}},
           {"a\rb\r", {"a", "b"}},
           {"a\r\nlast", {"a"}},
           {"a\n\nb\r", {"ab"}},
           {"\r\r", {"", ""}},
           {"x\r\n\r\ny\r\n", {"x", "", "y"}},
           {std::string(1200, 'q') + "\r\n", {std::string(500, 'q'), std::string(500, 'q'), std::string(200, 'q')}},
           {"line one\nline two\n", {}},
           {std::string(499, 'a') + "\n" + std::string(600, 'b') + "\n",
            {std::string(499, 'a') + "b", std::string(500, 'b')}},
       })
    EXPECT_EQ(ReadLines(r.bytes), r.lines) << r.bytes.substr(0, 40);
}

TEST(Sbrs, WaitPumpingWaitsBetweenItsBounds) {
  using clock = std::chrono::steady_clock;
  struct Row { int ms; int at_least; int at_most; };
  // A request for 5 ms must still last at least 60, so short waits are lengthened. The upper
  // bounds are loose to tolerate a busy machine.
  for (const Row& r : std::vector<Row>{{5, 60, 1000}, {100, 100, 1500}}) {
    auto t0 = clock::now();
    WaitPumping(r.ms);
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - t0).count();
    EXPECT_GE(took, r.at_least) << r.ms;
    EXPECT_LE(took, r.at_most) << r.ms;
  }
}

TEST(Sbrs, WaitPumpingHandlesTimersAndDoesNotNest) {
  using clock = std::chrono::steady_clock;
  int ticks = 0;
  // Stays -1 until the nested call has returned, so the check for >= 0 below also proves that the
  // timer fired.
  long long nested_took = -1;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    ++ticks;
    if (nested_took < 0) {
      auto t0 = clock::now();
      // Runs inside the outer WaitPumping, which is delivering this timeout. It must return almost
      // at once, despite asking for a minute.
      WaitPumping(60000);
      nested_took = std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - t0).count();
    }
  });
  timer.start();
  WaitPumping(300);
  timer.stop();
  EXPECT_GT(ticks, 3);
  EXPECT_GE(nested_took, 0);
  EXPECT_LT(nested_took, 50);
}

TEST(Sbrs, WaitPumpingCapsAtTenSeconds) {
  using clock = std::chrono::steady_clock;
  auto t0 = clock::now();
  // Asks for 60 seconds and must return after about 10, so this test really takes that long.
  WaitPumping(60000);
  auto took = std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - t0).count();
  EXPECT_GE(took, 10000);
  EXPECT_LT(took, 11500);
}

}  // namespace

int main(int argc, char** argv) {
  // Must exist before the tests run: the program folder is compared with applicationDirPath, and
  // QTimer needs the application's event handling.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
