// Unit Sbrs: the viewer's small routines for strings, file names, line
// reading, lenient numbers, formatting that never fails, error boxes and
// waiting while the window stays responsive. Strings are byte strings in the
// locale's encoding (UTF-8).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Sbrs {

// The folder of the running program file with one trailing '/', computed on
// the first call and kept for the life of the process.
std::string ProgramDir();

// The folder name with one trailing folder separator: one trailing '/' (or
// '\') is removed if there is one, then '/' is appended.
std::string WithTrailingBackslash(std::string_view folder);

// A name that is not empty, does not begin with a folder separator ('/' or
// '\') and holds no ':' is taken relative to the program folder; any other
// name comes back unchanged.
std::string MakeAbsolute(std::string_view name);

// The character at a 1-based position, or NUL past the end of the text.
char CharAt(std::string_view text, std::size_t pos);

// Reads one line ended by a carriage return; line feeds are skipped wherever
// they stand; a line ends after 500 characters. Returns false when no byte
// could be read; the characters of an unended last line are then dropped.
bool ReadTextLine(std::FILE* file, std::string& line);

// Lenient integer: blanks are skipped, a minus sign anywhere makes the result
// negative, digits accumulate, any other character ends the walk.
std::int32_t ParseInt(std::string_view text);

// One argument of SafeFormat, classified by what a conversion may take.
struct FormatPointer {
  const void* value;
};
using FormatArg = std::variant<long long, unsigned long long, double, std::string, FormatPointer>;

template <class T>
FormatArg ToFormatArg(const T& v) {
  using U = std::decay_t<T>;
  if constexpr (std::is_array_v<T>) {
    static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>, "SafeFormat: unsupported array");
    return std::string(v);
  } else if constexpr (std::is_same_v<U, bool>) {
    return static_cast<long long>(v);
  } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
    return static_cast<long long>(v);
  } else if constexpr (std::is_integral_v<U>) {
    return static_cast<unsigned long long>(v);
  } else if constexpr (std::is_enum_v<U>) {
    return static_cast<long long>(v);
  } else if constexpr (std::is_floating_point_v<U>) {
    return static_cast<double>(v);
  } else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
    return std::string(v);
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
    return std::string(v ? v : "(null)");
  } else if constexpr (std::is_pointer_v<U> || std::is_null_pointer_v<U>) {
    return FormatPointer{static_cast<const void*>(v)};
  } else {
    static_assert(sizeof(T) == 0, "SafeFormat: unsupported argument type");
  }
}

// printf-style formatting over a list of typed arguments. Every conversion is
// checked against its argument's type; a mismatch, a missing argument or a
// malformed conversion gives the diagnostic text
// "Format() error in program!\r\nError:\r\n<message>\r\nFormat:\r\n<format>".
std::string SafeFormatArgs(std::string_view format, const std::vector<FormatArg>& args);

template <class... A>
std::string SafeFormat(std::string_view format, const A&... args) {
  return SafeFormatArgs(format, std::vector<FormatArg>{ToFormatArg(args)...});
}

// SafeFormat, then a modal error box with that text and one OK button.
void ErrorBoxText(const std::string& text);
template <class... A>
void ErrorBox(std::string_view format, const A&... args) {
  ErrorBoxText(SafeFormat(format, args...));
}

// Every blank becomes an underscore / every underscore a blank.
std::string SpacesToUnderscores(std::string_view text);
std::string UnderscoresToSpaces(std::string_view text);

// Waits the given milliseconds (at least 60, at most 10000) while the
// application processes its events. Returns at once when another wait is
// already running further up the call stack.
void WaitPumping(int milliseconds);

}  // namespace Sbrs
