#include "browser/engineflags.h"

#include <QtGlobal>

namespace Vaskhelp {

namespace {

// "--name=value" and "--name" both name "--name".
QByteArray nameOf(const QByteArray& flag) {
  const qsizetype equals = flag.indexOf('=');
  return equals < 0 ? flag : flag.left(equals);
}

}  // namespace

QList<QByteArray> EngineFlags::viewerFlags() {
  return {};
}

QByteArray EngineFlags::added(const QByteArray& userFlags) {
  QList<QByteArray> userNames;
  for (const QByteArray& flag : userFlags.simplified().split(' '))
    if (!flag.isEmpty()) userNames.append(nameOf(flag));
  QByteArray flags = userFlags.trimmed();
  for (const QByteArray& flag : viewerFlags()) {
    if (userNames.contains(nameOf(flag))) continue;
    if (!flags.isEmpty()) flags += ' ';
    flags += flag;
  }
  return flags;
}

void EngineFlags::addToEnvironment() { qputenv(environmentVariable, added(qgetenv(environmentVariable))); }

}  // namespace Vaskhelp
