// The help files the viewer shows: their names as the host control file sets
// them, and the full paths made from those names.
#pragma once

#include <QString>

namespace Vaskhelp {

struct HelpFilePaths {
  // What the viewer uses before any paths are made.
  QString helpFile = QStringLiteral("vaskhelp.htm");
  QString indexFile = QStringLiteral("vaskhelp.idx");
  QString numbersFile = QStringLiteral("vaskhelp.num");

  bool operator==(const HelpFilePaths&) const = default;
};

struct HelpFileNames {
  // The help folder, relative to the program folder unless absolute; empty
  // for the program folder itself.
  QString folder = QStringLiteral("helphtm/");
  QString helpFile = QStringLiteral("vaskhelp.htm");
  QString indexFile = QStringLiteral("vaskhelp.idx");
  QString numbersFile = QStringLiteral("vaskhelp.num");

  // The folder joined to each name, made absolute against the program
  // folder (Util::makeAbsolute). A folder without a trailing '/' that names
  // an existing folder gets one; any other is joined as written (no
  // separator is added).
  HelpFilePaths paths() const;
};

}  // namespace Vaskhelp
