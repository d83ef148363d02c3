// The test probe writes its file only when named, whole, as compact JSON.
#include "probe/testprobe.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using Vaskhelp::TestProbe;

namespace {

// A file that cannot be opened reads as no bytes, so a missing probe file shows up as a failed
// comparison in the test.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(TestProbe, WritesTheStateAsOneCompactObject) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("probe.json"));
  const TestProbe probe(path);
  ASSERT_TRUE(probe.isEnabled());
  TestProbe::State state;
  state.caption = QStringLiteral("Form Test");
  state.url = QStringLiteral("file:///h/vaskhelp.htm#Main_Screen");
  state.label = QStringLiteral("5 found");
  state.topics = 6;
  state.marks = 5;
  state.interval = 1000;
  ASSERT_TRUE(probe.write(state));
  const QByteArray bytes = readAll(path);
  // The text can be compared whole because QJsonObject keeps its keys sorted, whatever the order
  // of the inserts. position, filter and hiddenTopics were left at their defaults, so they have no
  // key here.
  EXPECT_EQ(bytes.toStdString(),
            QStringLiteral(
                "{\"caption\":\"Form Test\",\"interval\":1000,\"label\":\"5 found\",\"marks\":5,\"pid\":%1,"
                "\"topics\":6,\"url\":\"file:///h/vaskhelp.htm#Main_Screen\"}")
                .arg(QCoreApplication::applicationPid())
                .toStdString());
  // The next state replaces the file whole; nothing is left beside it.
  state.label.clear();
  state.marks = 0;
  ASSERT_TRUE(probe.write(state));
  const QJsonObject object = QJsonDocument::fromJson(readAll(path)).object();
  EXPECT_EQ(object.value(QStringLiteral("label")).toString(), QString());
  EXPECT_EQ(object.value(QStringLiteral("marks")).toInt(), 0);
  // A temporary file left behind by the save would be listed here as a second name.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("probe.json")});
}

// The reader's state goes in only when there is some.
TEST(TestProbe, WritesTheReadersStateWhenThereIsSome) {
  QTemporaryDir dir;
  const TestProbe probe(dir.filePath(QStringLiteral("probe.json")));
  TestProbe::State state;
  state.topics = 6;
  state.position = QStringLiteral("3 of 9");
  state.filter = QStringLiteral("main");
  state.hiddenTopics = 3;
  ASSERT_TRUE(probe.write(state));
  QJsonObject object = QJsonDocument::fromJson(readAll(probe.path())).object();
  EXPECT_EQ(object.value(QStringLiteral("position")).toString(), QStringLiteral("3 of 9"));
  EXPECT_EQ(object.value(QStringLiteral("filter")).toString(), QStringLiteral("main"));
  EXPECT_EQ(object.value(QStringLiteral("hiddenTopics")).toInt(), 3);
  EXPECT_EQ(object.value(QStringLiteral("topics")).toInt(), 6);
  // A default state has empty strings and 0 hidden topics. Written over the same file, it must
  // drop the three optional keys the first write put there, not just leave them as they were.
  ASSERT_TRUE(probe.write(TestProbe::State{}));
  object = QJsonDocument::fromJson(readAll(probe.path())).object();
  for (const char* key : {"position", "filter", "hiddenTopics"})
    EXPECT_FALSE(object.contains(QLatin1String(key))) << key;
}

TEST(TestProbe, NamedByTheEnvironmentOrNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("env.json"));
  // The path is encoded in the local 8-bit encoding because qEnvironmentVariable decodes with the
  // same one.
  qputenv(TestProbe::environmentVariable, path.toLocal8Bit());
  EXPECT_EQ(TestProbe::fromEnvironment().path(), path);
  // The variable belongs to the whole process, so it is removed before the unnamed case and does
  // not reach tests that run later.
  qunsetenv(TestProbe::environmentVariable);
  const TestProbe none = TestProbe::fromEnvironment();
  EXPECT_FALSE(none.isEnabled());
  EXPECT_FALSE(none.write(TestProbe::State{}));
  // A folder that does not exist: nothing is written, nothing fails.
  EXPECT_FALSE(TestProbe(dir.filePath(QStringLiteral("no/such/probe.json"))).write(TestProbe::State{}));
  // The probe named by the environment was only asked for its path, so the folder must still be
  // empty. AllEntries lists folders as well, so a "no" folder created for the failed write would
  // show up too.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

}  // namespace

int main(int argc, char** argv) {
  // The application object lives until the tests have run. It and InitGoogleTest both take argc by
  // reference, and each removes the arguments it knows.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
