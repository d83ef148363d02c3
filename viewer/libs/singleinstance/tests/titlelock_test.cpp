// The per-title lock: one holder at a time for a title in any letter case,
// a bounded wait, and the lock back once released.
#include "singleinstance/titlelock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <utility>

#include <unistd.h>

using Vaskhelp::TitleLock;

class TitleLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime_.isValid());
    ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()).constData(), 1);
  }
  QTemporaryDir runtime_;
};

TEST_F(TitleLockTest, LockFileInTheRuntimeFolderNamedAfterTheTitleInLowerCase) {
  const QString path = TitleLock::lockFilePath(QStringLiteral("Appdemo1 Help"));
  EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(runtime_.path()).absoluteFilePath());
  EXPECT_EQ(TitleLock::lockFilePath(QStringLiteral("APPDEMO1 help")), path);
  EXPECT_NE(TitleLock::lockFilePath(QStringLiteral("Appdemo2 Help")), path);
  EXPECT_FALSE(QFileInfo(path).fileName().contains(QStringLiteral("Appdemo1")));
}

TEST_F(TitleLockTest, OneHolderPerTitle) {
  TitleLock first = TitleLock::acquire(QStringLiteral("Appdemo1 Help"), 0);
  ASSERT_TRUE(first.isHeld());
  // Taken: the wait ends empty-handed.
  EXPECT_FALSE(TitleLock::acquire(QStringLiteral("appdemo1 HELP"), 100).isHeld());
  // Another title is free.
  EXPECT_TRUE(TitleLock::acquire(QStringLiteral("Other Help"), 0).isHeld());
  // Moved, it is still held; released, it is free again.
  TitleLock moved = std::move(first);
  EXPECT_FALSE(first.isHeld());
  EXPECT_TRUE(moved.isHeld());
  EXPECT_FALSE(TitleLock::acquire(QStringLiteral("Appdemo1 Help"), 0).isHeld());
  moved.release();
  EXPECT_FALSE(moved.isHeld());
  EXPECT_TRUE(TitleLock::acquire(QStringLiteral("Appdemo1 Help"), 0).isHeld());
}

TEST_F(TitleLockTest, FallsBackToAFolderOfTheUsersOwnInTmp) {
  ::unsetenv("XDG_RUNTIME_DIR");
  const QString path = TitleLock::lockFilePath(QStringLiteral("Appdemo1 Help"));
  EXPECT_EQ(QFileInfo(path).absolutePath(), QStringLiteral("/tmp/vaskhelp-%1").arg(::getuid()));
  EXPECT_TRUE(TitleLock::acquire(QStringLiteral("Appdemo1 Help"), 0).isHeld());
}
