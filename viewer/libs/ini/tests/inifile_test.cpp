// The INI reader of the host control file, as tables.
#include "ini/inifile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using Vaskhelp::IniFile;

namespace {

// Checks the accepted spellings first, then both ends of the range, then text that must be refused
// whole: a valid start such as "12" in "12abc" does not count.
TEST(Ini, ParseInteger) {
  struct Row {
    const char* text;
    std::optional<int> value;
  };
  // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
  // Decimal 2147483648 is one too many, while hexadecimal text may go up to $FFFFFFFF, and
  // $100000000 needs a 33rd bit.
  for (const Row& r : std::vector<Row>{
           {"0", 0},
           {"12", 12},
           {"-3", -3},
           {"+7", 7},
           {" 42 ", 42},
           {"$10", 16},
           {"0x10", 16},
           {"0X1f", 31},
           {"-$10", -16},
           {"-0x10", -16},
           {"$FFFFFFFF", -1},
           {"2147483647", 2147483647},
           {"-2147483648", -2147483647 - 1},
           {"2147483648", std::nullopt},
           {"$100000000", std::nullopt},
           {"", std::nullopt},
           {" ", std::nullopt},
           {"-", std::nullopt},
           {"$", std::nullopt},
           {"0x", std::nullopt},
           {"abc", std::nullopt},
           {"12abc", std::nullopt},
           {"1 2", std::nullopt},
           {"1.5", std::nullopt},
           {"$G", std::nullopt},
           {"--1", std::nullopt},
           {"99999999999999999999", std::nullopt},
       })
    EXPECT_EQ(IniFile::parseInteger(r.text), r.value) << '"' << r.text << '"';
}

// Reads one text that holds many special cases at once, then looks up single keys, so the cases
// are also shown not to disturb each other.
TEST(Ini, Values) {
  // Order matters in this text: the stray key comes before any header, the second pleasefind comes
  // after the first, and the last [options] repeats a section already seen. Moving a line can
  // change what a row below proves.
  const std::string text =
      "; a comment\r\n"
      "stray=before any section\r\n"
      "[Other]\r\n"
      "pleasefind=wrong section\r\n"
      "[ OPTIONS ]\r\n"
      "  PleaseFind =  Demo Appdemo1 Operation  \r\n"
      "pleasefind=second wins not\r\n"
      "helpdir=\"quoted dir\"\r\n"
      "helpname='single'\r\n"
      "helpidx=\"unbalanced'\r\n"
      "helpnumb=\"\"\r\n"
      "empty=\r\n"
      "no equals sign here\r\n"
      "top=$20\r\n"
      "left=abc\r\n"
      "close=1\r\n"
      "timer_interval=0x10\r\n"
      ";close=0\r\n"
      "a=b=c\r\n"
      "[options]\r\n"
      "width=640\r\n"
      "top=99\r\n";
  const IniFile ini = IniFile::parse(text);
  // No value means that the key was not found; an empty string means that it was found with
  // nothing after the "=".
  struct Row {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  // "top" is $20 and not 99, and "width" is missing, because both later lines belong to the
  // repeated [options]. The unbalanced quotes of helpidx stay, since the two ends differ.
  for (const Row& r : std::vector<Row>{
           {"options", "pleasefind", "Demo Appdemo1 Operation"},
           {"Options", "PLEASEFIND", "Demo Appdemo1 Operation"},
           {"other", "pleasefind", "wrong section"},
           {"options", "helpdir", "quoted dir"},
           {"options", "helpname", "single"},
           {"options", "helpidx", "\"unbalanced'"},
           {"options", "helpnumb", ""},
           {"options", "empty", ""},
           {"options", "missing", std::nullopt},
           {"nosuch", "pleasefind", std::nullopt},
           {"options", "stray", std::nullopt},
           {"options", "no equals sign here", std::nullopt},
           {"options", "a", "b=c"},
           {"options", ";close", std::nullopt},
           {"options", "top", "$20"},
           {"options", "width", std::nullopt},
       })
    EXPECT_EQ(ini.value(r.section, r.key), r.value) << r.section << "/" << r.key;

  struct IntRow {
    const char* key;
    int def;
    int value;
  };
  // "$20" reads as 32 and "0x10" as 16. The defaults of "missing" and "empty" differ from 0 and
  // -1, so a wrong fallback would show.
  for (const IntRow& r : std::vector<IntRow>{
           {"top", -1, 32},
           {"left", -1, -1},
           {"close", 0, 1},
           {"timer_interval", -1, 16},
           {"width", -1, -1},
           {"missing", 7, 7},
           {"empty", 5, 5},
           {"pleasefind", -1, -1},
       })
    EXPECT_EQ(ini.readInteger("options", r.key, r.def), r.value) << r.key;

  // The value is a pair of quotes with nothing between them; once they are gone it is empty, so
  // the default is used.
  EXPECT_EQ(ini.readString("options", "helpnumb", "dflt"), "dflt");
  EXPECT_EQ(ini.readString("options", "missing", "dflt"), "dflt");
  EXPECT_TRUE(ini.readBool("options", "close", false));
  EXPECT_FALSE(ini.readBool("options", "missing", false));
  // The key is there, but its text is no number, so the result is the default.
  EXPECT_FALSE(ini.readBool("options", "pleasefind", false));
}

// Malformed, cut off or oversized text must neither fail nor lose the keys that can still be read.
TEST(Ini, BadInput) {
  struct Row {
    // A std::string and not a const char*, because some rows hold a NUL inside the text.
    std::string text;
    const char* key;
    std::optional<std::string> value;
  };
  const std::string big(10000, 'v');
  // Exactly the longest value kept. With one more byte, the "w" in a row below, the result must be
  // the same as without it.
  const std::string most(IniFile::maximumValueLength, 'v');
  // The length 36 is given for the NUL rows because a std::string made from a plain literal would
  // end at the NUL. It covers the whole text: 22 bytes before the NUL, the NUL, and 13 after it.
  // The close key there lies behind the NUL and must not be found.
  for (const Row& r : std::vector<Row>{
           {"", "pleasefind", std::nullopt},
           {"garbage \x01\x02\xff\n[[[\n]]]\n=\n", "pleasefind", std::nullopt},
           // A long value is cut at the most a value holds, after its quotes
           // and blanks are gone.
           {"[options]\npleasefind=" + big + "\n", "pleasefind", most},
           {"[options]\npleasefind=\"" + most + "\"  \n", "pleasefind", most},
           {"[options]\npleasefind=" + most + "w\n", "pleasefind", most},
           {std::string("[options]\npleasefind=x\0rest\nclose=1\n", 36), "pleasefind", "x"},
           {std::string("[options]\npleasefind=x\0rest\nclose=1\n", 36), "close", std::nullopt},
           {"\xEF\xBB\xBF[options]\nclose=1\n", "close", "1"},
           {"[options\nclose=1\n", "close", "1"},
           {"[options]\nclose=1", "close", "1"},
           {"[options]\r\n\r\n   \r\nclose = 1 \r\n", "close", "1"},
       })
    EXPECT_EQ(IniFile::parse(r.text).value("options", r.key), r.value) << r.text.substr(0, 30);
}

// Names match ignoring the case of ASCII letters only; other bytes match
// exactly, whatever the locale.
TEST(Ini, FoldsAsciiLettersOnly) {
  // C3 84 and C3 A4 are the capital and small forms of one letter in UTF-8, and C3 96 and C3 B6
  // those of another.
  const IniFile ini =
      IniFile::parse("[Options]\r\nPleaseFind=a\r\n\xC3\x84rger=b\r\n[\xC3\x96ptions]\r\nkey=c\r\n");
  struct Row {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  // The all-capitals key still matches because its first two bytes are the same and only the ASCII
  // letters after them differ in case. With the small form of the first letter the bytes differ,
  // and nothing is found.
  for (const Row& r : std::vector<Row>{
           {"OPTIONS", "PLEASEFIND", "a"},
           {"options", "pleasefind", "a"},
           {"options", "\xC3\x84rger", "b"},
           {"options", "\xC3\xA4rger", std::nullopt},
           {"options", "\xC3\x84RGER", "b"},
           {"\xC3\x96ptions", "KEY", "c"},
           {"\xC3\xB6ptions", "key", std::nullopt},
       })
    EXPECT_EQ(ini.value(r.section, r.key), r.value) << r.section << "/" << r.key;
}

// A section whose name came before, in any letter case, is skipped whole;
// sections of other names after it count again.
TEST(Ini, OnlyTheFirstSectionOfANameCounts) {
  // The repeated headers differ in case, and one has a blank before its "]"; both count as the
  // same name. [other] between them must still be read, so skipping ends at the next new name.
  const IniFile ini = IniFile::parse(
      "[options]\r\npleasefind=X\r\n[Options]\r\nclose=1\r\npleasefind=Y\r\n[other]\r\nkey=a\r\n"
      "[OPTIONS ]\r\nwidth=640\r\n[OTHER]\r\nkey=b\r\nmore=c\r\n");
  struct Row {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  // "close", "width" and "more" stand only in repeated sections. Finding one of them would mean
  // that sections of one name were merged.
  for (const Row& r : std::vector<Row>{
           {"options", "pleasefind", "X"},
           {"options", "close", std::nullopt},
           {"options", "width", std::nullopt},
           {"other", "key", "a"},
           {"other", "more", std::nullopt},
       })
    EXPECT_EQ(ini.value(r.section, r.key), r.value) << r.section << "/" << r.key;
  // A close=1 in a repeated section must not read as a close request.
  EXPECT_FALSE(ini.readBool("options", "close", false));
}

TEST(Ini, LoadsAFileAndAMissingOne) {
  const std::string path = ::testing::TempDir() + "ini_test_load.ini";
  {
    // The stream lives in its own block, so it is flushed and closed before the file is loaded.
    std::ofstream out(path, std::ios::binary);
    out << "[options]\r\npleasefind=12\r\n";
  }
  EXPECT_EQ(IniFile::load(QString::fromStdString(path)).readInteger("options", "pleasefind", 0), 12);
  std::remove(path.c_str());
  // The same path again, now without a file: loading it gives an empty result and no error.
  EXPECT_EQ(IniFile::load(QString::fromStdString(path)).value("options", "pleasefind"), std::nullopt);
}

// A control file of 64 GB (sparse: zeros after its text) is read up to its
// first NUL within the bound, not whole into memory.
TEST(Ini, LoadsAHugeFileWithinItsBound) {
  const std::string path = ::testing::TempDir() + "ini_test_huge.ini";
  {
    std::ofstream out(path, std::ios::binary);
    out << "[options]\r\npleasefind=12\r\n";
  }
  // 64 << 30 is 64 GiB; the shift is done in uintmax_t because the result does not fit an int. The
  // added bytes read as zeros, and a file system with sparse files does not store them.
  std::filesystem::resize_file(path, std::uintmax_t{64} << 30);
  // The first added zero comes right after the pleasefind line and ends the text there, so the
  // value is still 12.
  EXPECT_EQ(IniFile::load(QString::fromStdString(path)).readInteger("options", "pleasefind", 0), 12);
  std::remove(path.c_str());
}

}  // namespace
