// The topic index and numbers files, as tables.
#include "topics/topicindex.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <string>
#include <vector>

using Vaskhelp::TopicIndex;

namespace {

class TopicIndexTest : public ::testing::Test {
 protected:
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
  }
  static std::vector<std::string> texts(const TopicIndex& index) {
    std::vector<std::string> out;
    for (const QString& text : index.texts()) out.push_back(text.toStdString());
    return out;
  }
  static std::vector<int> numbers(const TopicIndex& index) {
    std::vector<int> out;
    for (qsizetype row = 0; row < index.size(); ++row) out.push_back(index.number(row));
    return out;
  }

  QTemporaryDir dir_;
};

TEST_F(TopicIndexTest, IndexLines) {
  using V = std::vector<std::string>;
  struct Row {
    QByteArray bytes;
    V topics;
  };
  const QByteArray longLine(100000, 'x');
  for (const Row& r : std::vector<Row>{
           {"", {}},
           {";only the header\r\n", {}},
           {";header\r\nIntro\r\n  Main Screen\r\n\r\n;comment\r\n  main screen",
            {"Intro", "  Main Screen", "", "  main screen"}},
           {"one\rtwo\nthree\r\n\r\n", {"one", "two", "three", ""}},
           {"a\n\rb", {"a", "", "b"}},
           {QByteArray("four\0five\r\nsix", 14), {"four"}},
           {" ;not a comment\r\n;\r\n", {" ;not a comment"}},
           {"Gr\xc3\xbc\xc3\x9f"
            "e\r\n",
            {"Grüße"}},
           {longLine + "\r\nshort", {longLine.toStdString(), "short"}},
       }) {
    TopicIndex index;
    ASSERT_TRUE(index.loadIndex(write(QStringLiteral("a.idx"), r.bytes)));
    EXPECT_EQ(texts(index), r.topics) << r.bytes.left(40).toStdString();
    EXPECT_EQ(numbers(index), std::vector<int>(r.topics.size(), 0));
  }
}

TEST_F(TopicIndexTest, AnIndexThatCannotBeLoadedKeepsTheTopics) {
  TopicIndex index;
  ASSERT_TRUE(index.loadIndex(write(QStringLiteral("a.idx"), "Intro\r\nMore\r\n")));
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.idx")));
  for (const QString& name : {QStringLiteral("missing.idx"), QStringLiteral("folder.idx")}) {
    EXPECT_FALSE(index.loadIndex(dir_.filePath(name))) << name.toStdString();
    EXPECT_EQ(texts(index), (std::vector<std::string>{"Intro", "More"}));
  }
}

// A FIFO or a device named as the index is no index: loading fails at once
// (no writer is waited for, /dev/zero is not read), and the topics stay.
// Named as the numbers file, it is skipped and the numbers stay.
TEST_F(TopicIndexTest, FifosAndDevicesAreNoTopicFiles) {
  const QString fifo = dir_.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  TopicIndex index;
  ASSERT_TRUE(index.loadIndex(write(QStringLiteral("a.idx"), "Intro\r\nMore\r\n")));
  index.loadNumbers(write(QStringLiteral("a.num"), "More=4\r\n"));
  for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
    EXPECT_FALSE(index.loadIndex(path)) << path.toStdString();
    index.loadNumbers(path);
    EXPECT_EQ(texts(index), (std::vector<std::string>{"Intro", "More"}));
    EXPECT_EQ(numbers(index), (std::vector<int>{0, 4}));
  }
}

// The texts as given, without a file: the fuzz harness's way in.
TEST_F(TopicIndexTest, TextsWithoutAFile) {
  TopicIndex index;
  index.readIndex(QByteArrayView("Intro\r\n;c\r\nMore\nLast\0Gone", 25));
  EXPECT_EQ(texts(index), (std::vector<std::string>{"Intro", "More", "Last"}));
  // A NUL ends the numbers text too.
  index.readNumbers(QByteArrayView("more=3\r\nIntro=\0\r\nLast=5\r\n", 25));
  EXPECT_EQ(numbers(index), (std::vector<int>{0, 3, 0}));
}

TEST_F(TopicIndexTest, Numbers) {
  const QByteArray topics =
      "Intro\r\n  Main Screen\r\n  Demo Appdemo1 Operation\r\n    A  B\r\n\r\n  main screen\r\n";
  struct Row {
    QByteArray numbers;
    std::vector<int> expected;
  };
  for (const Row& r : std::vector<Row>{
           // Case-blind whole match, first item, last line wins, inner blanks count.
           {"; topic numbers\r\nIntro=7\r\n  MAIN SCREEN=12\r\n  Demo Appdemo1 Operation=3\r\n"
            "  Demo Appdemo1 Operation=4\r\nNowhere=9\r\nIntro =8\r\nno equals sign\r\n    A  B= 2 5\r\n",
            {7, 12, 4, 25, 0, 0}},
           // Leading blanks count on neither side; trailing ones do.
           {"Main Screen=5\r\n=6\r\n", {0, 5, 0, 0, 6, 0}},
           {"\t  Intro=2\r\nA  B=9\r\n      demo appdemo1 operation=8\r\nA  B =1\r\n  =3\r\n",
            {2, 0, 8, 9, 3, 0}},
           {"Intro=5\nIntro=6\n", {0, 0, 0, 0, 0, 0}},  // line feeds only: nothing ends a line
           {"Intro=5\r\nIntro=six\r\n", {0, 0, 0, 0, 0, 0}},
           {"Intro=-2\r\nIntro=1 2\r", {12, 0, 0, 0, 0, 0}},
           {"Intro=5", {0, 0, 0, 0, 0, 0}},  // an unended last line is not read
           {";Intro=5\r\n", {0, 0, 0, 0, 0, 0}},
       }) {
    TopicIndex index;
    ASSERT_TRUE(index.loadIndex(write(QStringLiteral("a.idx"), topics)));
    index.loadNumbers(write(QStringLiteral("a.num"), r.numbers));
    EXPECT_EQ(numbers(index), r.expected) << r.numbers.left(40).toStdString();
  }
}

TEST_F(TopicIndexTest, NumbersOfALongLineAndAMissingFile) {
  const QByteArray longLine(100000, 'x');
  TopicIndex index;
  ASSERT_TRUE(index.loadIndex(write(QStringLiteral("a.idx"), longLine + "\r\nshort\r\n")));
  index.loadNumbers(write(QStringLiteral("a.num"), "short=3\r\n" + longLine + "=4\r\n"));
  EXPECT_EQ(numbers(index), (std::vector<int>{0, 3}));
  index.loadNumbers(dir_.filePath(QStringLiteral("missing.num")));
  EXPECT_EQ(numbers(index), (std::vector<int>{0, 3}));
  // A new index starts without numbers.
  ASSERT_TRUE(index.loadIndex(write(QStringLiteral("a.idx"), "short\r\n")));
  EXPECT_EQ(numbers(index), (std::vector<int>{0}));
}

TEST_F(TopicIndexTest, RowsByNumber) {
  TopicIndex index;
  ASSERT_TRUE(index.loadIndex(write(QStringLiteral("a.idx"), "a\r\nb\r\nc\r\nd\r\n")));
  index.loadNumbers(write(QStringLiteral("a.num"), "b=12\r\nc=4\r\nd=12\r\n"));
  struct Row {
    int number;
    qsizetype row;
  };
  for (const Row& r : std::vector<Row>{{12, 1}, {4, 2}, {3, -1}, {0, 0}})
    EXPECT_EQ(index.rowOfNumber(r.number), r.row) << r.number;
  EXPECT_EQ(index.text(1), QStringLiteral("b"));
  EXPECT_EQ(index.text(4), QString());
  EXPECT_EQ(index.number(-1), 0);
  EXPECT_EQ(index.number(4), 0);
}

}  // namespace
