#include "browser/helpfolder.h"

#include <QDir>
#include <QFileInfo>

namespace Vaskhelp {

namespace {

// The path with symbolic links resolved as far as it exists: a name that
// does not exist yet resolves through its folder.
QString resolvedPath(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  if (!canonical.isEmpty()) return canonical;
  const QString folder = QDir(info.absolutePath()).canonicalPath();
  if (folder.isEmpty()) return QDir::cleanPath(info.absoluteFilePath());
  return QDir::cleanPath(folder + QLatin1Char('/') + info.fileName());
}

}  // namespace

HelpFolder HelpFolder::ofHelpFile(const QString& helpFile) {
  HelpFolder folder;
  folder.path_ = resolvedPath(QFileInfo(helpFile).absolutePath());
  return folder;
}

bool HelpFolder::contains(const QUrl& url) const {
  if (path_.isEmpty() || !url.isLocalFile() || !url.host().isEmpty()) return false;
  const QString file = resolvedPath(url.toLocalFile());
  if (file == path_) return true;
  const QString prefix = path_.endsWith(QLatin1Char('/')) ? path_ : path_ + QLatin1Char('/');
  return file.startsWith(prefix);
}

}  // namespace Vaskhelp
