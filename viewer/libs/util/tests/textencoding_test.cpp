#include "util/textencoding.h"

#include "qstringprinter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vaskhelp::Util;

namespace {

TEST(TextEncoding, Utf8WhenValidElseWindows1252) {
  struct Row {
    QByteArray bytes;
    QString text;
  };
  for (const Row& r : std::vector<Row>{
           {"", ""},
           {"plain ASCII\r\n", "plain ASCII\r\n"},
           {"Einf\xc3\xbchrung", QStringLiteral("Einführung")},
           {"\xef\xbb\xbfInhalt", "Inhalt"},  // the byte order mark dropped
           {"\xef\xbb\xbf\xef\xbb\xbf"
            "a",
            QStringLiteral("\ufeffa")},  // only the first
           {"\xe6\x97\xa5\xe6\x9c\xac", QStringLiteral("日本")},
           // Not UTF-8: each byte one character of Windows-1252.
           {"Einf\xfchrung", QStringLiteral("Einführung")},
           {"Don\x92t \x93quote\x94 \x80 \x81", QStringLiteral("Don\u2019t \u201cquote\u201d \u20ac \u0081")},
           {"\xc3\xbc and \xfc", QStringLiteral("\u00c3\u00bc and \u00fc")},  // one bad byte: all 1252
           {"\xef\xbb\xbf\xfc", QStringLiteral("\u00ef\u00bb\u00bf\u00fc")},  // a BOM before 1252 stays
           {"\xc3", QStringLiteral("\u00c3")},                                // a sequence cut short
           {"\xed\xa0\x80", QStringLiteral("\u00ed\u00a0\u20ac")},            // an encoded surrogate
           {"\xc0\xaf", QStringLiteral("\u00c0\u00af")},                      // an overlong form
       })
    EXPECT_EQ(decodeTextFile(r.bytes), r.text) << r.bytes.toStdString();
}

}  // namespace
