/*
 * Translates line ends between a program's text and its console bytes, both ways by
 * console_line_end; the reverse throws where a line feed lacks the full line end.
 */
#include "common/testsupport/platform_expect.h"

#include <stdexcept>

namespace kittest {

std::string console_text(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += console_line_end;
    else
      out += c;
  }
  return out;
}

std::string text_of_console(std::string_view bytes) {
  // The line end without its line feed: empty on POSIX, where the check below passes for every
  // line, and a lone CR on Windows.
  const std::string_view end_before_lf = console_line_end.substr(0, console_line_end.size() - 1);
  std::string text;
  std::size_t from = 0;
  for (std::size_t lf; (lf = bytes.find('\n', from)) != std::string_view::npos; from = lf + 1) {
    const std::string_view line = bytes.substr(from, lf - from);
    if (line.size() < end_before_lf.size() ||
        line.substr(line.size() - end_before_lf.size()) != end_before_lf)
      throw std::runtime_error("a line feed without the console's line end in: " + std::string(bytes));
    text.append(line.substr(0, line.size() - end_before_lf.size()));
    text += '\n';
  }
  text.append(bytes.substr(from));
  return text;
}

}  // namespace kittest
