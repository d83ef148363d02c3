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
  EXPECT_EQ(underscoresToSpaces(QStringLiteral("Appdemo1_Help")), QStringLiteral("Appdemo1 Help"));
}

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

}  // namespace
