// File names as the viewer takes them: relative to its own program folder,
// with either folder separator.
#pragma once

#include <QString>

namespace Vaskhelp::Util {

// The folder of the running program file with one trailing '/'. A program
// started through a symbolic link gets the folder of the file the link leads
// to. Needs the QCoreApplication.
QString programFolder();

// The folder name with one trailing folder separator: one trailing '/' (or
// '\') is removed if there is one, then '/' is appended.
QString withTrailingSeparator(const QString& folder);

// A name that is not empty, does not begin with a folder separator ('/' or
// '\') and holds no ':' is taken relative to the program folder; any other
// name comes back unchanged. Nothing else is normalised.
QString makeAbsolute(const QString& name);

// Names read from a command line or a control file may use '\' as the folder
// separator, as written for Windows: every '\' becomes '/'.
QString withNativeSeparators(const QString& name);

}  // namespace Vaskhelp::Util
