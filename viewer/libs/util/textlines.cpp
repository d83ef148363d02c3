#include "util/textlines.h"

#include <QIODevice>

namespace Vaskhelp::Util {

char charAt(QByteArrayView text, qsizetype position) {
  if (position <= 0 || position > text.size()) return '\0';
  return text[position - 1];
}

bool readTextLine(QIODevice& device, QByteArray& line) {
  line.clear();
  char c = 0;
  for (;;) {
    if (!device.getChar(&c)) return false;
    if (c == '\n') continue;
    if (c == '\r') return true;
    line += c;
    if (line.size() >= maximumLineLength) return true;
  }
}

}  // namespace Vaskhelp::Util
