/*
 * Checks the conversions between topic texts and anchor names, and the decoding of character
 * references.
 */
#include "util/topicnames.h"

#include "qstringprinter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vaskhelp::Util;

namespace {

TEST(TopicNames, SpacesAndUnderscores) {
  struct Row {
    const char* spaces;
    const char* underscores;
  };
  for (const Row& r : std::vector<Row>{
           {"", ""}, {"Main Screen", "Main_Screen"}, {"A  B", "A__B"}, {" x ", "_x_"}, {"a-b.c", "a-b.c"}}) {
    EXPECT_EQ(spacesToUnderscores(QString::fromUtf8(r.spaces)), QString::fromUtf8(r.underscores));
    EXPECT_EQ(underscoresToSpaces(QString::fromUtf8(r.underscores)), QString::fromUtf8(r.spaces));
  }
  // A name with an underscore of its own doesn't survive the way back: it turns into a blank like
  // the others.
  EXPECT_EQ(underscoresToSpaces(QStringLiteral("Appdemo1_Help")), QStringLiteral("Appdemo1 Help"));
}

// Codes up to 32 are dropped at both ends before blanks become underscores, so the no-break space,
// code 160, stays. Two inner blanks give two underscores.
TEST(TopicNames, TopicAnchor) {
  struct Row {
    QString text;
    const char* anchor;
  };
  for (const Row& r : std::vector<Row>{
           {"", ""},
           {"   ", ""},
           {"  Main Screen  ", "Main_Screen"},
           {"\t\r\nA  B\x01", "A__B"},
           {"-3", "-3"},
           {QStringLiteral("x\u00a0y "), "x\u00a0y"},
           {"a \"quoted' topic", "a_\"quoted'_topic"},
       })
    EXPECT_EQ(topicAnchor(r.text), QString::fromUtf8(r.anchor)) << r.text.toStdString();
}

// Anchor names as the browser knows them: references decoded as in an
// attribute value.
TEST(TopicNames, DecodeAnchorReferences) {
  struct Row {
    QString text;
    QString decoded;
  };
  // References are decoded once, so "&amp;amp;" gives "&amp;" and not "&". Number 146 gives
  // U+2019, as HTML reads it through Windows-1252. Unknown names and a lone ampersand stay as they
  // are.
  for (const Row& r : std::vector<Row>{
           {"", ""},
           {"no references", "no references"},
           {"&Uuml;ber Kritzel", QStringLiteral("Über Kritzel")},
           {"&#220;ber &#xDC;ber", QStringLiteral("Über Über")},
           {"Tom &amp; Jerry", "Tom & Jerry"},
           {"Don&#146;t", QStringLiteral("Don\u2019t")},
           {"a&b &unknown; &", "a&b &unknown; &"},
           {"?a=1&copy=2", "?a=1&copy=2"},  // a legacy name before '=' stays in an attribute
           {"&amp;amp;", "&amp;"},
           {QStringLiteral("日本&amp;語"), QStringLiteral("日本&語")},
           {QStringLiteral("\ufeff&amp;"), QStringLiteral("\ufeff&")},  // a leading U+FEFF stays
       })
    EXPECT_EQ(decodeAnchorReferences(r.text), r.decoded) << r.text.toStdString();
}

}  // namespace
