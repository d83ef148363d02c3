/*
 * Checks how textLines() splits at line ends and how it cuts long lines.
 */
#include "util/textlines.h"

#include "qstringprinter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vaskhelp::Util;

namespace {

// A line break ends a line and doesn't start one: empty text gives no lines, while a single LF
// gives one empty line.
TEST(TextLines, LineEnds) {
  struct Row {
    QString text;
    QStringList lines;
  };
  for (const Row& r : std::vector<Row>{
           {"", {}},
           {"a\r\nb\r\n", {"a", "b"}},
           {"a\nb\n", {"a", "b"}},
           {"a\rb\r", {"a", "b"}},
           {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},  // mixed, an unended last line
           {"a\n\rb", {"a", "", "b"}},              // LF then CR: two line ends
           {"\r\r", {"", ""}},
           {"\n", {""}},
           {"x\r\n\r\ny\r\n", {"x", "", "y"}},
       })
    EXPECT_EQ(textLines(r.text), r.lines) << r.text.toStdString();
}

// 1200 characters at a limit of 500 give pieces of 500, 500 and 200; a limit of 0 leaves them
// whole, and exactly 500 stay one line. Four letters and an emoji make 6 units, so the cut at 5
// falls inside the emoji and moves back to 4.
TEST(TextLines, LongLinesAreCut) {
  struct Row {
    QString text;
    qsizetype longest;
    QStringList lines;
  };
  const QString q1200(1200, u'q');
  const QString b600(600, u'b');
  // An emoji (two UTF-16 units) standing across the cut goes to the next piece.
  const QString emoji = QStringLiteral("\U0001F600");
  for (const Row& r : std::vector<Row>{
           {q1200 + "\r\n", 500, {q1200.left(500), q1200.left(500), q1200.left(200)}},
           {q1200, 0, {q1200}},
           {QString(499, u'a') + "\n" + b600 + "\n",
            500,
            {QString(499, u'a'), b600.left(500), b600.left(100)}},
           {QString(500, u'a') + "\r\n", 500, {QString(500, u'a')}},
           {QString(4, u'a') + emoji + "b", 5, {QString(4, u'a'), emoji + "b"}},
       })
    EXPECT_EQ(textLines(r.text, r.longest), r.lines) << r.text.left(40).toStdString();
}

}  // namespace
