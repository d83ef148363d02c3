/*
 * Turns topic texts into anchor names and back, and decodes the character references in such
 * names.
 */
#include "util/topicnames.h"

#include "common/char_refs.h"

#include <QStringDecoder>

#include <string>
#include <string_view>

namespace Vaskhelp::Util {

QString spacesToUnderscores(const QString& text) { return QString(text).replace(u' ', u'_'); }

QString underscoresToSpaces(const QString& text) { return QString(text).replace(u'_', u' '); }

// Trims before replacing, as outer blanks would otherwise become underscores: "  Main Screen  "
// gives "Main_Screen". Only blanks are replaced, so an inner tab stays.
QString topicAnchor(const QString& topicText) {
  qsizetype begin = 0, end = topicText.size();
  while (begin < end && topicText[begin].unicode() <= 32) ++begin;
  while (end > begin && topicText[end - 1].unicode() <= 32) --end;
  return spacesToUnderscores(topicText.mid(begin, end - begin));
}

QString decodeAnchorReferences(const QString& text) {
  if (!text.contains(u'&')) return text;
  // decode_char_refs() takes bytes, so the text makes the trip through UTF-8 and back.
  const QByteArray bytes = text.toUtf8();
  const std::string decoded = decode_char_refs(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), CharRefContext::attribute);
  // QString::fromUtf8 would drop a U+FEFF at the start.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  return utf8.decode(QByteArrayView(decoded.data(), static_cast<qsizetype>(decoded.size())));
}

}  // namespace Vaskhelp::Util
