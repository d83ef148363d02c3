/*
 * Checks the path helpers with small tables of input and expected output, where programFolder()
 * supplies the prefix expected of relative names.
 */
#include "util/filenames.h"

#include "qstringprinter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <vector>

using namespace Vaskhelp::Util;

namespace {

// The folder ends in exactly one slash, and a second call gives the same text; Qt's own folder
// lacks the slash, so the test adds it.
TEST(FileNames, ProgramFolderIsTheTestProgramsFolder) {
  const QString dir = programFolder();
  ASSERT_FALSE(dir.isEmpty());
  EXPECT_EQ(dir.back(), u'/');
  EXPECT_NE(dir[dir.size() - 2], u'/');
  EXPECT_EQ(dir + "", QCoreApplication::applicationDirPath() + "/");
  EXPECT_EQ(programFolder(), dir);
}

// One separator at the end is replaced by a slash, not a run of them: "a\" gives "a/", but "a//"
// stays.
TEST(FileNames, WithTrailingSeparator) {
  struct Row {
    const char* in;
    const char* out;
  };
  for (const Row& r : std::vector<Row>{
           {"a", "a/"}, {"a/", "a/"}, {"a\\", "a/"}, {"", "/"}, {"/x/y", "/x/y/"}, {"a//", "a//"}})
    EXPECT_EQ(withTrailingSeparator(QString::fromUtf8(r.in)), QString::fromUtf8(r.out)) << r.in;
}

// A separator in front or a colon anywhere leaves the name as it is; otherwise the folder goes in
// front, with ".." and backslashes kept.
TEST(FileNames, MakeAbsolute) {
  const QString dir = programFolder();
  struct Row {
    const char* in;
    QString out;
  };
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
    EXPECT_EQ(makeAbsolute(QString::fromUtf8(r.in)), r.out) << r.in;
}

TEST(FileNames, WithNativeSeparators) {
  struct Row {
    const char* in;
    const char* out;
  };
  for (const Row& r : std::vector<Row>{
           {"", ""}, {"sub\\a.ini", "sub/a.ini"}, {"\\x\\y\\", "/x/y/"}, {"c:\\a", "c:/a"}, {"a/b", "a/b"}})
    EXPECT_EQ(withNativeSeparators(QString::fromUtf8(r.in)), QString::fromUtf8(r.out)) << r.in;
}

}  // namespace
