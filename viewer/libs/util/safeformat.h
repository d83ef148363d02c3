// The viewer's formatting of its messages, which never fails: printf's "%d"
// (an integer) and "%s" (a text), the only conversions its messages use.
#pragma once

#include <QList>
#include <QString>

#include <string>
#include <type_traits>
#include <variant>

namespace Vaskhelp::Util {

// One argument: an integer for "%d", a text for "%s".
using FormatArgument = std::variant<qlonglong, QString>;

// Bytes in the locale's encoding, as the viewer's byte-string texts are.
inline QString textArgument(const char* text, qsizetype size) { return QString::fromLocal8Bit(text, size); }

template <class T>
FormatArgument toFormatArgument(const T& value) {
  using U = std::decay_t<T>;
  if constexpr (std::is_array_v<T>) {
    static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>,
                  "safeFormat: unsupported array");
    return textArgument(value, -1);
  } else if constexpr (std::is_integral_v<U>) {
    return static_cast<qlonglong>(value);
  } else if constexpr (std::is_same_v<U, QString>) {
    return value;
  } else if constexpr (std::is_same_v<U, std::string>) {
    return textArgument(value.data(), static_cast<qsizetype>(value.size()));
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
    return value ? textArgument(value, -1) : QStringLiteral("(null)");
  } else {
    static_assert(sizeof(T) == 0, "safeFormat: unsupported argument type");
  }
}

// The format with each conversion replaced by its argument; arguments left
// over are ignored. A conversion other than "%d" and "%s", one whose argument
// is of the other kind, or one without an argument gives the diagnostic text
// "Format() error in program!\r\nError:\r\n<message>\r\nFormat:\r\n<format>".
QString safeFormatArguments(QStringView format, const QList<FormatArgument>& arguments);

template <class... A>
QString safeFormat(QStringView format, const A&... arguments) {
  return safeFormatArguments(format, QList<FormatArgument>{toFormatArgument(arguments)...});
}

}  // namespace Vaskhelp::Util
