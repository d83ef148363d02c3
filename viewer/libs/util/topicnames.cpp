#include "util/topicnames.h"

namespace Vaskhelp::Util {

QString spacesToUnderscores(const QString& text) { return QString(text).replace(u' ', u'_'); }

QString underscoresToSpaces(const QString& text) { return QString(text).replace(u'_', u' '); }

QString topicAnchor(const QString& topicText) {
  qsizetype begin = 0, end = topicText.size();
  while (begin < end && topicText[begin].unicode() <= 32) ++begin;
  while (end > begin && topicText[end - 1].unicode() <= 32) --end;
  return spacesToUnderscores(topicText.mid(begin, end - begin));
}

}  // namespace Vaskhelp::Util
