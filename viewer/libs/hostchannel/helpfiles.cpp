#include "hostchannel/helpfiles.h"

#include "util/filenames.h"

namespace Vaskhelp {

HelpFilePaths HelpFileNames::paths() const {
  HelpFilePaths result;
  result.helpFile = Util::makeAbsolute(folder + helpFile);
  result.indexFile = Util::makeAbsolute(folder + indexFile);
  result.numbersFile = Util::makeAbsolute(folder + numbersFile);
  return result;
}

}  // namespace Vaskhelp
