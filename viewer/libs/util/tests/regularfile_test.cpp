/*
 * Checks how files are read and classified, using real files in a temporary folder that is removed
 * when its QTemporaryDir goes out of scope. write() makes the ordinary files; pipes, folders and
 * links are made in the tests themselves. Reading yields no value for what is not a regular file,
 * which differs from the empty value of an empty file.
 */
#include "util/regularfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

using namespace Vaskhelp::Util;

namespace {

// Gives the path of the new file. The local QFile closes, and so flushes, on return, which puts
// the bytes in place before the caller opens the path.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  return path;
}

TEST(RegularFile, ReadsUpToTheFirstNulAndTheBound) {
  QTemporaryDir dir;
  const QByteArray big(200000, 'b');
  struct Row {
    QByteArray bytes;
    qsizetype limit;
    QByteArray expected;
  };
  // The explicit lengths keep the bytes after the NUL, which a plain literal would lose. The limit
  // cuts "abcdef" at 4 to "abcd"; in the last row the NUL stands at offset 200000, so the whole of
  // big comes back.
  for (const Row& r : std::vector<Row>{
           {"", 100, ""},
           {"a\r\nb\r\n", 100, "a\r\nb\r\n"},
           {QByteArray("ab\0cd", 5), 100, "ab"},
           {QByteArray("\0cd", 3), 100, ""},
           {"abcdef", 4, "abcd"},
           {big, 150000, big.left(150000)},
           {big + QByteArray(1, '\0') + "tail", maximumDataFileSize, big},
       }) {
    const std::optional<QByteArray> read = readRegularFile(write(dir, QStringLiteral("f"), r.bytes), r.limit);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, r.expected) << r.bytes.left(20).toStdString();
  }
}

// A FIFO without a writer, a device that never ends, a folder and a missing
// file are all no regular file: nothing is read, and nothing waits.
TEST(RegularFile, AnythingButARegularFileGivesNothing) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  // Mode 0600 lets the owner read, so a refusal comes from the kind of file and not from its
  // permissions.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
  for (const QString& path : {fifo, QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("folder")),
                              dir.filePath(QStringLiteral("missing")), QString()})
    EXPECT_FALSE(readRegularFile(path).has_value()) << path.toStdString();
}

// The help file is looked at, not read: its kind and size decide.
TEST(RegularFile, KindOfFile) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
  const QString small = write(dir, QStringLiteral("small"), "0123456789");
  // A sparse file of 10 GB takes no room on disk.
  const QString sparse = write(dir, QStringLiteral("sparse"), "");
  ASSERT_TRUE(QFile(sparse).resize(10LL * 1024 * 1024 * 1024));
  const QString link = dir.filePath(QStringLiteral("link"));
  ASSERT_TRUE(QFile::link(small, link));
  struct Row {
    QString path;
    qint64 limit;
    FileKind kind;
  };
  // The limit is inclusive: 10 bytes fit into 10 and not into 9. A link counts as the file it
  // points to.
  for (const Row& r : std::vector<Row>{
           {small, 10, FileKind::fits},
           {small, 9, FileKind::tooLarge},
           {link, 10, FileKind::fits},
           {sparse, maximumHelpFileSize, FileKind::tooLarge},
           {fifo, maximumHelpFileSize, FileKind::notRegular},
           {QStringLiteral("/dev/zero"), maximumHelpFileSize, FileKind::notRegular},
           {dir.filePath(QStringLiteral("folder")), maximumHelpFileSize, FileKind::notRegular},
           {dir.filePath(QStringLiteral("missing")), maximumHelpFileSize, FileKind::missing},
           {QString(), maximumHelpFileSize, FileKind::missing},
       })
    EXPECT_EQ(kindOfFile(r.path, r.limit), r.kind) << r.path.toStdString();
}

}  // namespace
