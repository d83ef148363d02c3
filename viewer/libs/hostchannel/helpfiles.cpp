#include "hostchannel/helpfiles.h"

#include "util/filenames.h"

#include <QFileInfo>

namespace Vaskhelp {

HelpFilePaths HelpFileNames::paths() const {
  // "helpdir=docs" names the folder docs when there is one; only otherwise is
  // it a prefix of the file names (docsvaskhelp.htm).
  QString folder = this->folder;
  if (!folder.isEmpty() && !folder.endsWith(u'/') && QFileInfo(Util::makeAbsolute(folder)).isDir())
    folder += u'/';
  HelpFilePaths result;
  result.helpFile = Util::makeAbsolute(folder + helpFile);
  result.indexFile = Util::makeAbsolute(folder + indexFile);
  result.numbersFile = Util::makeAbsolute(folder + numbersFile);
  return result;
}

}  // namespace Vaskhelp
