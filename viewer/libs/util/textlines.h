// The lines of the viewer's topic files (the help index, the topic numbers
// file), with the line ends that Windows, Linux and old Mac editors write.
#pragma once

#include <QStringList>
#include <QStringView>

namespace Vaskhelp::Util {

// The longest line of the topic numbers file; a longer one is cut there and
// its rest read as the next line.
inline constexpr qsizetype maximumLineLength = 500;

// The lines of a text, split at CR LF, LF or a lone CR; a line break at the
// very end adds no line, an unended last line counts. With `longest` above 0
// a longer line is cut into pieces of at most that many characters (a
// character outside the Basic Multilingual Plane is never cut in two).
QStringList textLines(QStringView text, qsizetype longest = 0);

}  // namespace Vaskhelp::Util
