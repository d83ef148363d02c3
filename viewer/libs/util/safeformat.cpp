/*
 * Fills the %d and %s of a format from a list of typed arguments, taken in order. formatOrThrow()
 * stops at the first mismatch with a FormatError, which safeFormatArguments() catches and turns
 * into the returned text, so the caller gets a string either way.
 */
#include "util/safeformat.h"

namespace Vaskhelp::Util {

namespace {

struct FormatError {
  QString message;
};

QString kindName(const FormatArgument& argument) {
  return std::holds_alternative<qlonglong>(argument) ? QStringLiteral("signed integer")
                                                     : QStringLiteral("text");
}

// The argument is null when the conversion itself is bad, and the message then names no kind.
QString invalid(QStringView conversion, const FormatArgument* argument) {
  QString message = QStringLiteral("Format '%1' invalid or incompatible with argument").arg(conversion);
  if (argument) message += QStringLiteral(" (%1)").arg(kindName(*argument));
  return message;
}

QString formatOrThrow(QStringView format, const QList<FormatArgument>& arguments) {
  QString out;
  qsizetype nextArgument = 0;
  for (qsizetype i = 0; i < format.size(); ++i) {
    if (format[i] != u'%') {
      out += format[i];
      continue;
    }
    const QStringView conversion = format.mid(i, 2);
    ++i;
    // A lone % at the end gives one character; %% and %5d are refused too, the latter reported as
    // '%5'.
    if (conversion.size() < 2 || (conversion[1] != u'd' && conversion[1] != u's'))
      throw FormatError{invalid(conversion, nullptr)};
    if (nextArgument >= arguments.size())
      throw FormatError{QStringLiteral("No argument for format '%1'").arg(conversion)};
    const FormatArgument& argument = arguments[nextArgument++];
    if (conversion[1] == u'd') {
      const qlonglong* number = std::get_if<qlonglong>(&argument);
      if (!number) throw FormatError{invalid(conversion, &argument)};
      out += QString::number(*number);
    } else {
      const QString* text = std::get_if<QString>(&argument);
      if (!text) throw FormatError{invalid(conversion, &argument)};
      // Appended text is not scanned again, so a %d inside an argument stays as it is.
      out += *text;
    }
  }
  // Arguments left over are ignored.
  return out;
}

}  // namespace

QString safeFormatArguments(QStringView format, const QList<FormatArgument>& arguments) {
  try {
    return formatOrThrow(format, arguments);
  } catch (const FormatError& e) {
    // One arg() call fills both places, so a %2 within the message is not replaced.
    return QStringLiteral("Format() error in program!\r\nError:\r\n%1\r\nFormat:\r\n%2")
        .arg(e.message, format);
  }
}

}  // namespace Vaskhelp::Util
