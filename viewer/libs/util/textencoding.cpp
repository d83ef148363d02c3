#include "util/textencoding.h"

#include <QStringDecoder>

namespace Vaskhelp::Util {

QString decodeTextFile(QByteArrayView bytes) {
  // Without Flag::ConvertInitialBom the decoder drops a byte order mark at
  // the start.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  // Qt names Windows-1252 through ICU; without ICU, Latin-1 is the same but
  // for the bytes 0x80-0x9F.
  QStringDecoder windows1252("windows-1252");
  if (windows1252.isValid()) return windows1252.decode(bytes);
  return QString::fromLatin1(bytes);
}

}  // namespace Vaskhelp::Util
