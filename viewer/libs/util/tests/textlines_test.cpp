#include "util/textlines.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <string>
#include <vector>

using namespace Vaskhelp::Util;

namespace {

TEST(TextLines, CharAt) {
  struct Row {
    const char* text;
    qsizetype pos;
    char out;
  };
  for (const Row& r : std::vector<Row>{
           {"", 1, '\0'}, {"", 0, '\0'}, {"abc", 1, 'a'}, {"abc", 3, 'c'}, {"abc", 4, '\0'}, {";x", 1, ';'}})
    EXPECT_EQ(charAt(r.text, r.pos), r.out) << r.text << " " << r.pos;
}

std::vector<std::string> readLines(const std::string& bytes) {
  QBuffer buffer;
  buffer.setData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  buffer.open(QIODevice::ReadOnly);
  std::vector<std::string> lines;
  QByteArray line;
  while (readTextLine(buffer, line)) lines.push_back(line.toStdString());
  return lines;
}

TEST(TextLines, ReadTextLine) {
  using V = std::vector<std::string>;
  struct Row {
    std::string bytes;
    V lines;
  };
  for (const Row& r : std::vector<Row>{
           {"", {}},
           {"a\r\nb\r\n", {"a", "b"}},
           {"a\rb\r", {"a", "b"}},
           {"a\r\nlast", {"a"}},
           {"a\n\nb\r", {"ab"}},
           {"\r\r", {"", ""}},
           {"x\r\n\r\ny\r\n", {"x", "", "y"}},
           {std::string(1200, 'q') + "\r\n",
            {std::string(500, 'q'), std::string(500, 'q'), std::string(200, 'q')}},
           {"line one\nline two\n", {}},
           {std::string(499, 'a') + "\n" + std::string(600, 'b') + "\n",
            {std::string(499, 'a') + "b", std::string(500, 'b')}},
       })
    EXPECT_EQ(readLines(r.bytes), r.lines) << r.bytes.substr(0, 40);
}

}  // namespace
