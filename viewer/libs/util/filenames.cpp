#include "util/filenames.h"

#include <QCoreApplication>

namespace Vaskhelp::Util {

namespace {

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

}  // namespace

QString programFolder() {
  // Qt finds the program file through /proc/self/exe, which names the file
  // itself, not a link to it; it keeps the answer for the process's life.
  const QString folder = QCoreApplication::applicationDirPath();
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString withTrailingSeparator(const QString& folder) {
  QString result = folder;
  if (!result.isEmpty() && isSeparator(result.back())) result.chop(1);
  return result + u'/';
}

QString makeAbsolute(const QString& name) {
  if (!name.isEmpty() && !isSeparator(name.front()) && !name.contains(u':')) return programFolder() + name;
  return name;
}

QString withNativeSeparators(const QString& name) { return QString(name).replace(u'\\', u'/'); }

}  // namespace Vaskhelp::Util
