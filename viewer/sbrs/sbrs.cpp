/*
 * Helpers on byte strings for paths, lenient parsing, printf-like formatting and topic names,
 * along with an error box and a wait that keeps the program responsive. Formatting enters through
 * SafeFormatArgs(), which hands the work to FormatOrThrow() and turns what that throws into a
 * diagnostic text. Two pieces of state outlast a call: the cached program folder, which
 * MakeAbsolute() also relies on, and the flag that stops waits from nesting.
 */
#include "sbrs/sbrs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <unistd.h>

namespace Sbrs {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

// The folder of the running executable, ending in a slash, from the link /proc/self/exe:
// "/opt/a/prog" gives "/opt/a/". It is looked up once and cached; when the link can't be read or
// has no slash, "./" stands in.
std::string ProgramDir() {
  static std::string cache;
  if (cache.empty()) {
    std::string path(4096, '\0');
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n > 0) {
      path.resize(static_cast<std::size_t>(n));
      std::size_t slash = path.rfind('/');
      cache = slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    } else {
      cache = "./";
    }
  }
  return cache;
}

// Replaces one separator at the end or adds one, and what it adds is a slash: "a\" and "a" both
// give "a/", and empty text gives "/".
std::string WithTrailingBackslash(std::string_view folder) {
  std::string result(folder);
  if (!result.empty() && IsSeparator(result.back())) result.pop_back();
  result += '/';
  return result;
}

std::string MakeAbsolute(std::string_view name) {
  // The test for empty comes first because front() needs a character. A colon anywhere keeps the
  // name unchanged, so "c:x.ini" gets no folder.
  if (!name.empty() && !IsSeparator(name.front()) && name.find(':') == std::string_view::npos)
    return ProgramDir() + std::string(name);
  return std::string(name);
}

// Positions count from 1: in "abc", 1 gives 'a', while 0 and 4 give NUL instead of reading out of
// range.
char CharAt(std::string_view text, std::size_t pos) {
  if (pos == 0 || pos > text.size()) return '\0';
  return text[pos - 1];
}

bool ReadTextLine(std::FILE* file, std::string& line) {
  line.clear();
  for (;;) {
    int c = std::fgetc(file);
    if (c == EOF) return false;
    // CR ends a line and LF is dropped wherever it stands, so the LF of a CR LF pair vanishes at
    // the start of the next call.
    if (c == '\n') continue;
    if (c == '\r') return true;
    line += static_cast<char>(c);
    if (line.size() >= 500) return true;
  }
}

std::int32_t ParseInt(std::string_view text) {
  // Signed 32-bit arithmetic that wraps like the original's, without the
  // undefined behaviour of signed overflow.
  std::uint32_t value = 0;
  bool negative = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (c == '-') {
      negative = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    value = value * 10u + static_cast<std::uint32_t>(c - '0');
  }
  // The sign is applied last, so a minus may stand anywhere before the stopping character: "5-"
  // gives -5, and a second minus changes nothing. 2147483648 negated in unsigned arithmetic keeps
  // its bits and converts to the lowest 32-bit integer.
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

namespace {

// Guards against widths and precisions that would only exhaust memory.
constexpr long kMaxField = 100000;

// Doesn't derive from std::exception, so SafeFormatArgs() needs a catch of its own for it.
struct FormatError {
  std::string message;
};

// The numbers are positions in the FormatArg variant; reordering its types would mix up the names
// without a compile error.
const char* KindName(const FormatArg& a) {
  switch (a.index()) {
    case 0: return "signed integer";
    case 1: return "unsigned integer";
    case 2: return "floating point";
    case 3: return "text";
    default: return "pointer";
  }
}

std::string Invalid(const std::string& spec, const FormatArg* arg) {
  std::string m = "Format '" + spec + "' invalid or incompatible with argument";
  if (arg) m += std::string(" (") + KindName(*arg) + ")";
  return m;
}

// Measures first with a null buffer, then prints into one with room for the final NUL that
// snprintf() writes, and drops that NUL. The type V must match the conversion in cspec, since
// snprintf() can't check it.
template <class V>
std::string CFormat(const std::string& cspec, V value, const std::string& spec) {
  int n = std::snprintf(nullptr, 0, cspec.c_str(), value);
  if (n < 0) throw FormatError{Invalid(spec, nullptr)};
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), cspec.c_str(), value);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// Walks the format once, copying plain text and consuming arguments from left to right. A star for
// width or precision takes one before the value does, so "%*d" with 5 and 42 gives "   42".
std::string FormatOrThrow(std::string_view fmt, const std::vector<FormatArg>& args) {
  std::string out;
  std::size_t next_arg = 0;
  auto take = [&](const std::string& spec) -> const FormatArg& {
    if (next_arg >= args.size()) throw FormatError{"No argument for format '" + spec + "'"};
    return args[next_arg++];
  };
  auto take_int = [&](const std::string& spec) -> long {
    const FormatArg& a = take(spec);
    long long v;
    if (auto p = std::get_if<long long>(&a)) v = *p;
    else if (auto q = std::get_if<unsigned long long>(&a)) v = static_cast<long long>(*q);
    else throw FormatError{Invalid(spec, &a)};
    if (v > kMaxField || v < -kMaxField) throw FormatError{Invalid(spec, &a)};
    return static_cast<long>(v);
  };

  std::size_t i = 0;
  while (i < fmt.size()) {
    char c = fmt[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    std::size_t start = i++;
    if (i < fmt.size() && fmt[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::string flags;
    while (i < fmt.size() && std::string_view("-+ #0").find(fmt[i]) != std::string_view::npos) flags += fmt[i++];
    bool has_width = false, has_prec = false;
    long width = 0, prec = 0;
    auto spec_so_far = [&]() { return std::string(fmt.substr(start, i - start + (i < fmt.size() ? 1 : 0))); };
    auto read_number = [&](long& into) {
      while (i < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[i]))) {
        into = into * 10 + (fmt[i++] - '0');
        // Checked after each digit, so the value can't overflow: it is at most 100000 before the
        // next multiplication, and 999999999 is refused at its sixth digit.
        if (into > kMaxField) throw FormatError{Invalid(spec_so_far(), nullptr)};
      }
    };
    if (i < fmt.size() && fmt[i] == '*') {
      ++i;
      width = take_int(spec_so_far());
      has_width = true;
    } else if (i < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[i]))) {
      read_number(width);
      has_width = true;
      // A number followed by a dollar sign would be a position, as in "%1$d"; arguments are taken
      // in order only.
      if (i < fmt.size() && fmt[i] == '$') throw FormatError{Invalid(spec_so_far(), nullptr)};
    }
    if (i < fmt.size() && fmt[i] == '.') {
      ++i;
      has_prec = true;
      if (i < fmt.size() && fmt[i] == '*') {
        ++i;
        prec = take_int(spec_so_far());
      } else {
        read_number(prec);
      }
    }
    // Length modifiers are accepted and ignored: the argument's own type
    // decides the width of the value passed on.
    while (i < fmt.size() && std::string_view("hlLqjzt").find(fmt[i]) != std::string_view::npos) ++i;
    if (i >= fmt.size()) throw FormatError{Invalid(std::string(fmt.substr(start)), nullptr)};
    char conv = fmt[i++];
    std::string spec(fmt.substr(start, i - start));

    // cspec is what snprintf() gets, with stars replaced by their values. A negative width such as
    // -5 gives "%-5", which aligns left, and a negative precision counts as none, as in printf.
    std::string cspec = "%" + flags;
    if (has_width) cspec += std::to_string(width);
    if (has_prec && prec >= 0) cspec += "." + std::to_string(prec);

    switch (conv) {
      case 'd':
      case 'i': {
        const FormatArg& a = take(spec);
        long long v;
        if (auto p = std::get_if<long long>(&a)) v = *p;
        else if (auto q = std::get_if<unsigned long long>(&a)) v = static_cast<long long>(*q);
        else throw FormatError{Invalid(spec, &a)};
        out += CFormat(cspec + "lld", v, spec);
        break;
      }
      case 'u':
      case 'x':
      case 'X':
      case 'o': {
        const FormatArg& a = take(spec);
        unsigned long long v;
        if (auto p = std::get_if<long long>(&a)) v = static_cast<unsigned long long>(*p);
        else if (auto q = std::get_if<unsigned long long>(&a)) v = *q;
        else throw FormatError{Invalid(spec, &a)};
        out += CFormat(cspec + "ll" + conv, v, spec);
        break;
      }
      case 'c': {
        const FormatArg& a = take(spec);
        long long v;
        if (auto p = std::get_if<long long>(&a)) v = *p;
        else if (auto q = std::get_if<unsigned long long>(&a)) v = static_cast<long long>(*q);
        else throw FormatError{Invalid(spec, &a)};
        // Only the low byte counts: 321 gives 65, which prints as 'A'.
        out += CFormat(cspec + "c", static_cast<int>(static_cast<unsigned char>(v)), spec);
        break;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
      case 'a':
      case 'A': {
        const FormatArg& a = take(spec);
        auto p = std::get_if<double>(&a);
        if (!p) throw FormatError{Invalid(spec, &a)};
        out += CFormat(cspec + conv, *p, spec);
        break;
      }
      case 's': {
        const FormatArg& a = take(spec);
        auto p = std::get_if<std::string>(&a);
        if (!p) throw FormatError{Invalid(spec, &a)};
        // Text is copied, not passed through snprintf, so an embedded NUL
        // does not cut it; width and precision act as in printf.
        std::string s = *p;
        // Precision cuts, then width pads, both counted in bytes: "%5.2s" with "abc" gives three
        // blanks and "ab".
        if (has_prec && prec >= 0 && static_cast<std::size_t>(prec) < s.size()) s.resize(static_cast<std::size_t>(prec));
        bool left = flags.find('-') != std::string::npos || width < 0;
        std::size_t w = static_cast<std::size_t>(width < 0 ? -width : width);
        if (s.size() < w) {
          std::string pad(w - s.size(), ' ');
          s = left ? s + pad : pad + s;
        }
        out += s;
        break;
      }
      case 'p': {
        const FormatArg& a = take(spec);
        auto p = std::get_if<FormatPointer>(&a);
        if (!p) throw FormatError{Invalid(spec, &a)};
        out += CFormat(cspec + "p", p->value, spec);
        break;
      }
      default:
        // Includes %n, which would write through an argument.
        throw FormatError{Invalid(spec, nullptr)};
    }
  }
  return out;
}

}  // namespace

std::string SafeFormatArgs(std::string_view format, const std::vector<FormatArg>& args) {
  try {
    return FormatOrThrow(format, args);
  } catch (const FormatError& e) {
    return "Format() error in program!\r\nError:\r\n" + e.message + "\r\nFormat:\r\n" + std::string(format);
  } catch (const std::exception& e) {
    return "Format() error in program!\r\nError:\r\n" + std::string(e.what()) + "\r\nFormat:\r\n" + std::string(format);
  }
}

void ErrorBoxText(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("vaskhelp"), QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::Ok);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.exec();
}

std::string SpacesToUnderscores(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), ' ', '_');
  return s;
}

std::string UnderscoresToSpaces(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), '_', ' ');
  return s;
}

namespace {
bool g_waiting = false;
}

void WaitPumping(int milliseconds) {
  // An event handled during a wait may call this again; the inner call returns at once, so the
  // outer wait keeps its own end time.
  if (g_waiting) return;
  g_waiting = true;
  int wait = std::clamp(milliseconds, 60, 10000);
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait);
  // A local event loop handles timer ticks, clicks and key presses until the
  // wait time has passed, without spinning the processor.
  for (;;) {
    // Rounding up keeps a remainder under a millisecond from becoming 0 and ending the wait early;
    // a timer that fires a little early just leads to another round.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    if (loop.exec() != 0) break;  // the application is quitting
    if (QCoreApplication::closingDown()) break;
  }
  g_waiting = false;
}

}  // namespace Sbrs
