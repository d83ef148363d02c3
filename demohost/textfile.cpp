/*
 * Builds the whole text in memory, then replaces the target through QSaveFile.
 */
#include "textfile.h"

#include <QByteArray>
#include <QSaveFile>

bool writeTextFile(const QString& path, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += line.toLocal8Bit();
    bytes += "\r\n";
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  // Only this renames; every earlier return leaves the old file.
  return file.commit();
}
