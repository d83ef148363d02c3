// The folder the help file lies in, and whether a URL names a file in it:
// what a help page may load and where its links stay in the viewer.
#pragma once

#include <QString>
#include <QUrl>

namespace Vaskhelp {

class HelpFolder {
 public:
  HelpFolder() = default;
  // The folder of the help file (relative names against the working folder).
  static HelpFolder ofHelpFile(const QString& helpFile);

  const QString& path() const { return path_; }
  // A file: URL naming the folder or a file below it, symbolic links
  // followed (a link in the folder to a file outside it is outside).
  bool contains(const QUrl& url) const;

 private:
  QString path_;  // absolute, links resolved where the folder exists
};

}  // namespace Vaskhelp
