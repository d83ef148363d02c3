// Reading the viewer's line-based files (the topic index and the topic
// numbers file) as bytes in the locale's encoding.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

namespace Vaskhelp::Util {

// The longest line readTextLine returns; a longer one is cut there and its
// rest read as the next line.
inline constexpr qsizetype maximumLineLength = 500;

// The character at a 1-based position, or NUL past the end of the text.
char charAt(QByteArrayView text, qsizetype position);

// Reads one line ended by a carriage return; line feeds are skipped wherever
// they stand; a line ends after maximumLineLength characters. Returns false
// when no byte could be read; the characters of an unended last line are then
// dropped.
bool readTextLine(QIODevice& device, QByteArray& line);

}  // namespace Vaskhelp::Util
