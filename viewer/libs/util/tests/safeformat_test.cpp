/*
 * Checks safeFormat() on both its paths. Good formats are compared with the finished message, bad
 * ones with the diagnostic that takes its place, which is returned as ordinary text and not
 * thrown. diagnostic() builds that text for exact comparison.
 */
#include "util/safeformat.h"

#include "qstringprinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vaskhelp::Util;

namespace {

// The format goes in as written, with its conversions unreplaced.
QString diagnostic(const QString& message, const QString& format) {
  return "Format() error in program!\r\nError:\r\n" + message + "\r\nFormat:\r\n" + format;
}

// The formats of the viewer's messages, and what "%d" and "%s" take.
TEST(SafeFormat, Formats) {
  EXPECT_EQ(safeFormat(u"%d found", 5), "5 found");
  EXPECT_EQ(safeFormat(u"Couldn't load %s; sorry", QStringLiteral("/a/b.idx")),
            "Couldn't load /a/b.idx; sorry");
  EXPECT_EQ(safeFormat(u"Couldn't load %s; sorry", std::string("/a/b.idx")), "Couldn't load /a/b.idx; sorry");
  EXPECT_EQ(safeFormat(u"vaskhelp (%s:%s:%s/%s/%s)", "qt6", "x11", "11", "12", "2007"),
            "vaskhelp (qt6:x11:11/12/2007)");
  // Unsigned and bool arguments go through the same integer conversion, so true prints as 1.
  EXPECT_EQ(safeFormat(u"%d %d %d", -7, 2147483647u, true), "-7 2147483647 1");
  // The length of 3 keeps the NUL and the b; comparing as std::string covers all three bytes.
  EXPECT_EQ(safeFormat(u"%s", std::string("a\0b", 3)).toStdString(), std::string("a\0b", 3));
  EXPECT_EQ(safeFormat(u"%s", QStringLiteral("Grüße")), QStringLiteral("Grüße"));
  EXPECT_EQ(safeFormat(u"no conversions", 1, 2), "no conversions");
  // The cast is needed because a bare nullptr has a type of its own, which toFormatArgument()
  // refuses to compile.
  EXPECT_EQ(safeFormat(u"%s", static_cast<const char*>(nullptr)), "(null)");
}

TEST(SafeFormat, NeverFails) {
  const QString mismatch = " invalid or incompatible with argument";
  struct Row {
    QString format;
    QString result;
  };
  // Results are computed while the table is built. The loop checks only the frame, since the
  // message inside differs from row to row.
  for (const Row& r : std::vector<Row>{
           {"%d found", safeFormat(u"%d found", "text")},
           {"%s", safeFormat(u"%s", 5)},
           {"%f", safeFormat(u"%f", 5)},
           {"%d %d", safeFormat(u"%d %d", 1)},
           {"%n", safeFormat(u"%n", 1)},
           {"%q", safeFormat(u"%q", 1)},
           {"abc %", safeFormat(u"abc %", 1)},
           {"%1$d", safeFormat(u"%1$d", 1)},
           {"%999999999d", safeFormat(u"%999999999d", 1)},
           {"%*d", safeFormat(u"%*d", "w", 1)},
           {"%p", safeFormat(u"%p", 1)},
       }) {
    EXPECT_TRUE(r.result.startsWith("Format() error in program!\r\nError:\r\n")) << r.format.toStdString();
    EXPECT_TRUE(r.result.endsWith("\r\nFormat:\r\n" + r.format)) << r.format.toStdString();
  }
  EXPECT_EQ(safeFormat(u"%d found", "text"), diagnostic("Format '%d'" + mismatch + " (text)", "%d found"));
  EXPECT_EQ(safeFormat(u"%s", 5), diagnostic("Format '%s'" + mismatch + " (signed integer)", "%s"));
  EXPECT_EQ(safeFormat(u"%d %d", 1), diagnostic("No argument for format '%d'", "%d %d"));
}

}  // namespace
