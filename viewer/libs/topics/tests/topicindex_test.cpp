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
  static std::vector<std::string> anchors(const TopicIndex& index) {
    std::vector<std::string> out;
    for (qsizetype row = 0; row < index.size(); ++row) out.push_back(index.anchor(row).toStdString());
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
           {"Intro=5\r\nIntro=six\r\n", {0, 0, 0, 0, 0, 0}},
           {"Intro=-2\r\nIntro=1 2\r", {12, 0, 0, 0, 0, 0}},
           {";Intro=5\r\n", {0, 0, 0, 0, 0, 0}},
       }) {
    TopicIndex index;
    ASSERT_TRUE(index.loadIndex(write(QStringLiteral("a.idx"), topics)));
    index.loadNumbers(write(QStringLiteral("a.num"), r.numbers));
    EXPECT_EQ(numbers(index), r.expected) << r.numbers.left(40).toStdString();
  }
}

// Line ends as Windows (CR LF), Linux (LF) and old Mac editors (CR) write
// them, mixed too; an unended last line counts.
TEST_F(TopicIndexTest, NumbersWithEveryLineEnd) {
  const QByteArray topics = "Intro\r\n  Main Screen\r\nLast\r\n";
  struct Row {
    QByteArray numbers;
    std::vector<int> expected;
  };
  for (const Row& r : std::vector<Row>{
           {"Intro=5\r\nMain Screen=6\r\nLast=7\r\n", {5, 6, 7}},
           {"Intro=5\nMain Screen=6\nLast=7\n", {5, 6, 7}},
           {"Intro=5\rMain Screen=6\rLast=7\r", {5, 6, 7}},
           {"; comment\nIntro=5\r\nMain Screen=6\rLast=7", {5, 6, 7}},
           {"Intro=5\n\nIntro=6\n", {6, 0, 0}},
           {"Intro=5", {5, 0, 0}},
       }) {
    TopicIndex index;
    ASSERT_TRUE(index.loadIndex(write(QStringLiteral("a.idx"), topics)));
    index.loadNumbers(write(QStringLiteral("a.num"), r.numbers));
    EXPECT_EQ(numbers(index), r.expected) << r.numbers.toStdString();
  }
}

// The index and numbers files are UTF-8 when valid, else Windows-1252;
// each file is judged on its own.
TEST_F(TopicIndexTest, Encodings) {
  struct Row {
    QByteArray index;
    QByteArray numbers;
    std::vector<std::string> texts;
    std::vector<std::string> anchors;
    std::vector<int> numbered;
  };
  for (const Row& r : std::vector<Row>{
           {"Einf\xc3\xbchrung\r\n  Gr\xc3\xb6\xc3\x9f"
            "e Dateien\r\n",
            "einf\xc3\xbchrung=1\r\ngr\xc3\xb6\xc3\x9f"
            "e dateien=2\r\n",
            {"Einführung", "  Größe Dateien"},
            {"Einführung", "Größe_Dateien"},
            {1, 2}},
           // Latin-1 (Windows-1252) index, UTF-8 numbers, and the other way round.
           {"Einf\xfchrung\r\nDon\x92t\r\n",
            "Einf\xc3\xbchrung=3\nDon\xe2\x80\x99t=4\n",
            {"Einführung", "Don’t"},
            {"Einführung", "Don’t"},
            {3, 4}},
           {"Einf\xc3\xbchrung\r\n", "Einf\xfchrung=5\r\n", {"Einführung"}, {"Einführung"}, {5}},
           // A byte order mark is no part of the first line.
           {"\xef\xbb\xbfIntro\r\n", "\xef\xbb\xbfIntro=6\r\n", {"Intro"}, {"Intro"}, {6}},
           {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xe3\x83\x98\xe3\x83\xab\xe3\x83\x97\r\n",
            "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xe3\x83\x98\xe3\x83\xab\xe3\x83\x97=7\n",
            {"日本語 ヘルプ"},
            {"日本語_ヘルプ"},
            {7}},
       }) {
    TopicIndex index;
    ASSERT_TRUE(index.loadIndex(write(QStringLiteral("a.idx"), r.index)));
    index.loadNumbers(write(QStringLiteral("a.num"), r.numbers));
    EXPECT_EQ(texts(index), r.texts) << r.index.toStdString();
    EXPECT_EQ(anchors(index), r.anchors) << r.index.toStdString();
    EXPECT_EQ(numbers(index), r.numbered) << r.numbers.toStdString();
  }
}

// A ";#name" comment line gives the next topic line its anchor; the topic
// text is shown as written. Without one, a topic's anchor is its text
// trimmed, blanks as underscores.
TEST_F(TopicIndexTest, KeptAnchors) {
  TopicIndex index;
  ASSERT_TRUE(index.loadIndex(write(QStringLiteral("a.idx"),
                                    ";header\r\n"
                                    ";#introduction\r\nIntroduction\r\n"
                                    ";#getting-started\r\n  Getting Started\r\n"
                                    "  Plain Topic\r\n"
                                    ";#\xc3\xbc"
                                    "ber-kritzel\r\n; another comment\r\n  \xc3\x9c"
                                    "ber Kritzel\r\n"
                                    ";#_synopsis\r\n;#_description\r\nDESCRIPTION\r\n"
                                    ";#\r\nEmpty Name\r\n"
                                    ";#lbAB\r\nNAME\r\n"
                                    ";#x\r\n\r\n")));
  EXPECT_EQ(texts(index),
            (std::vector<std::string>{"Introduction", "  Getting Started", "  Plain Topic", "  Über Kritzel",
                                      "DESCRIPTION", "Empty Name", "NAME", ""}));
  EXPECT_EQ(anchors(index),
            (std::vector<std::string>{"introduction", "getting-started", "Plain_Topic", "über-kritzel",
                                      "_description", "Empty_Name", "lbAB", "x"}));

  // A host's request by topic text reaches the kept anchor; any other text
  // is turned into an anchor as before.
  struct Row {
    QString asked;
    QString anchor;
  };
  for (const Row& r : std::vector<Row>{
           {"Getting Started", "getting-started"},
           {"  Getting Started ", "getting-started"},
           {"Über Kritzel", "über-kritzel"},
           {"Plain Topic", "Plain_Topic"},
           {"getting started", "getting_started"},  // the text is matched exactly
           {"Not A Topic", "Not_A_Topic"},
           {"", ""},  // the top of the help file, not the empty topic's anchor
           {"   ", ""},
       })
    EXPECT_EQ(index.anchorOfText(r.asked), r.anchor) << r.asked.toStdString();

  // The numbers file names a topic by its text as shown.
  index.loadNumbers(write(QStringLiteral("a.num"),
                          "Getting Started=2\nDESCRIPTION=3\n\xc3\x9c"
                          "ber Kritzel=4\n"));
  EXPECT_EQ(numbers(index), (std::vector<int>{0, 2, 0, 4, 3, 0, 0, 0}));
  EXPECT_EQ(index.anchor(index.rowOfNumber(4)), QStringLiteral("über-kritzel"));
  EXPECT_EQ(index.anchor(8), QString());
  EXPECT_EQ(index.anchor(-1), QString());
}

// An index the classic way, from anchor names with character references:
// the list shows them decoded, and the anchor is the decoded name, as the
// browser knows it. The numbers file names the topic decoded or as written.
// A kept anchor's topic is shown as written.
TEST_F(TopicIndexTest, CharacterReferences) {
  TopicIndex index;
  ASSERT_TRUE(index.loadIndex(write(QStringLiteral("a.idx"),
                                    "&Uuml;ber Kritzel\r\n  Tom &amp; Jerry\r\n  &#x65E5;&#26412;\r\n"
                                    "a&b\r\n;#kept&amp;\r\nKept &amp; Shown\r\n")));
  EXPECT_EQ(texts(index),
            (std::vector<std::string>{"Über Kritzel", "  Tom & Jerry", "  日本", "a&b", "Kept &amp; Shown"}));
  EXPECT_EQ(anchors(index),
            (std::vector<std::string>{"Über_Kritzel", "Tom_&_Jerry", "日本", "a&b", "kept&amp;"}));
  EXPECT_EQ(index.anchorOfText(QStringLiteral("Tom & Jerry")), QStringLiteral("Tom_&_Jerry"));
  index.loadNumbers(write(QStringLiteral("a.num"),
                          "&Uuml;ber Kritzel=1\nTom & Jerry=2\n&#x65E5;&#26412;=3\nKept &amp; Shown=5\n"));
  EXPECT_EQ(numbers(index), (std::vector<int>{1, 2, 3, 0, 5}));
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
  EXPECT_EQ(index.texts().value(1), QStringLiteral("b"));
  EXPECT_EQ(index.number(-1), 0);
  EXPECT_EQ(index.number(4), 0);
}

}  // namespace
