#include "common/testsupport/platform_expect.h"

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

}  // namespace kittest
