/*
 * Splits text into lines in one pass, where start marks the line being read and end its line
 * break.
 */
#include "util/textlines.h"

namespace Vaskhelp::Util {

QStringList textLines(QStringView text, qsizetype longest) {
  QStringList lines;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = start;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
    QStringView line = text.sliced(start, end - start);
    while (longest > 0 && line.size() > longest) {
      qsizetype cut = longest;
      // A cut between the halves of a surrogate pair moves back by one; cut > 1 keeps the piece
      // from being empty, which would loop forever.
      if (line[cut - 1].isHighSurrogate() && line[cut].isLowSurrogate() && cut > 1) --cut;
      lines.append(line.first(cut).toString());
      line = line.sliced(cut);
    }
    lines.append(line.toString());
    if (end == text.size()) break;
    start = end + 1;
    if (text[end] == u'\r' && start < text.size() && text[start] == u'\n') ++start;
  }
  return lines;
}

}  // namespace Vaskhelp::Util
