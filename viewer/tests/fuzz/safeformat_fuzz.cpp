// Fuzzes the viewer's message formatting with any format and up to three
// arguments of either kind. It never fails: the result is the format with
// "%d" and "%s" replaced by their arguments, as a plain reference builds it,
// or, when a conversion is unknown, lacks its argument or meets one of the
// other kind, the diagnostic text that ends with the format itself.
// Input: one byte of argument count (bits 0-1) and kinds (bits 2-4, set for
// an integer), then the format and the arguments separated by 0xFF bytes.
#include <cstdint>
#include <cstdlib>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

#include "util/safeformat.h"

using Vaskhelp::Util::FormatArgument;

namespace {

std::optional<QString> formattedByTheRule(const QString& format, const QList<FormatArgument>& arguments) {
  QString out;
  qsizetype next = 0;
  for (qsizetype i = 0; i < format.size(); ++i) {
    if (format[i] != u'%') {
      out += format[i];
      continue;
    }
    if (i + 1 >= format.size() || next >= arguments.size()) return std::nullopt;
    const QChar kind = format[++i];
    const FormatArgument& argument = arguments[next++];
    if (kind == u'd' && std::holds_alternative<qlonglong>(argument))
      out += QString::number(std::get<qlonglong>(argument));
    else if (kind == u's' && std::holds_alternative<QString>(argument))
      out += std::get<QString>(argument);
    else
      return std::nullopt;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int count = data[0] & 3;
  const QList<QByteArray> parts =
      QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)).split('\xFF');
  const QString format = QString::fromUtf8(parts[0]);
  QList<FormatArgument> arguments;
  for (int i = 0; i < count; ++i) {
    const QByteArray text = parts.value(i + 1);
    // Odd lengths give the complement, so negative numbers come up as well.
    if (data[0] & (4 << i))
      arguments.append(text.size() % 2 ? ~text.toLongLong() : text.toLongLong());
    else
      arguments.append(QString::fromUtf8(text));
  }
  const QString result = Vaskhelp::Util::safeFormatArguments(format, arguments);
  const std::optional<QString> expected = formattedByTheRule(format, arguments);
  if (expected) {
    if (result != *expected) std::abort();
  } else if (!result.startsWith(QStringLiteral("Format() error in program!\r\nError:\r\n")) ||
             !result.endsWith(QStringLiteral("\r\nFormat:\r\n") + format)) {
    std::abort();
  }
  return 0;
}
