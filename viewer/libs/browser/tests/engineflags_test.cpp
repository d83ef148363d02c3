// The web engine flags the viewer adds to the user's.
#include "browser/engineflags.h"

#include <gtest/gtest.h>

using Vaskhelp::EngineFlags;

namespace {

QByteArray viewerFlagsJoined() { return EngineFlags::viewerFlags().join(' '); }

}  // namespace

TEST(EngineFlags, AddedToNone) {
  // Blank input must leave no stray space before the viewer's flags.
  EXPECT_EQ(EngineFlags::added(""), viewerFlagsJoined());
  EXPECT_EQ(EngineFlags::added("   "), viewerFlagsJoined());
}

TEST(EngineFlags, UserFlagsComeFirstAndStay) {
  const QByteArray user = "--enable-logging --v=1";
  const QByteArray flags = EngineFlags::added(user);
  // The user's text has to stay unchanged at the front. The viewer's flags are then looked for as
  // whole words, so a longer flag that merely starts like one does not count.
  EXPECT_TRUE(flags.startsWith(user));
  for (const QByteArray& flag : EngineFlags::viewerFlags())
    EXPECT_TRUE(flags.split(' ').contains(flag)) << flag.constData();
}

// A flag the user set, with or without a value, is not set again.
TEST(EngineFlags, UserValueWins) {
  for (const QByteArray& flag : EngineFlags::viewerFlags()) {
    const qsizetype equals = flag.indexOf('=');
    const QByteArray name = equals < 0 ? flag : flag.left(equals);
    // A viewer flag "--x=1" gives the name "--x" and the user's "--x=user".
    const QByteArray user = name + "=user";
    const QList<QByteArray> flags = EngineFlags::added(user).split(' ');
    EXPECT_EQ(flags.count(user), 1);
    for (const QByteArray& f : flags)
      EXPECT_TRUE(f == user || (!f.startsWith(name + "=") && f != name)) << f.constData();
    // The user's flag takes the place of the viewer's, so the count stays the same: of three
    // viewer flags, two are added to the user's one.
    EXPECT_EQ(flags.size(), EngineFlags::viewerFlags().size());
  }
}

TEST(EngineFlags, Environment) {
  qputenv(EngineFlags::environmentVariable, "--user-flag");
  EngineFlags::addToEnvironment();
  EXPECT_EQ(qgetenv(EngineFlags::environmentVariable), EngineFlags::added("--user-flag"));
  // Without this the second call would start from the flags the first one wrote.
  qunsetenv(EngineFlags::environmentVariable);
  EngineFlags::addToEnvironment();
  EXPECT_EQ(qgetenv(EngineFlags::environmentVariable), viewerFlagsJoined());
}
