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
  // Low-end device mode: smaller caches and tile memory in the renderer (60
  // to 70 MB less at the peak of a search through a 2 MB page, the pixels
  // the same); one renderer process at most, as one page is shown at a time.
  // Measured in bench/README.md.
  return {QByteArrayLiteral("--enable-low-end-device-mode"), QByteArrayLiteral("--renderer-process-limit=1")};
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
