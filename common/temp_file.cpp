/*
 * Writes a whole content to a file that TempNames has just created, so the name is already taken
 * when it is opened again here. Failures to write, flush or close come back in the result.
 */
#include "common/temp_file.h"

#include <cstring>

#include "common/files.h"
#include "common/platform.h"

std::string with_crlf_line_ends(std::string_view content) {
  std::string out;
  out.reserve(content.size() + content.size() / 16 + 16);
  std::size_t from = 0;
  for (std::size_t lf; (lf = content.find('\n', from)) != std::string_view::npos; from = lf + 1) {
    out.append(content, from, lf - from);
    out += "\r\n";
  }
  out.append(content, from, std::string_view::npos);
  return out;
}

TempFile write_temp_file(TempNames& names, std::string_view content, LineEnds ends) {
  TempFile result{names.take(), false};
  FileHandle out = open_file(result.name.c_str(), "wb");
  std::string converted;
  if (ends == LineEnds::crlf) {
    converted = with_crlf_line_ends(content);
    content = converted;
  }
  bool ok = content.empty() || std::fwrite(content.data(), 1, content.size(), out.get()) == content.size();
  // The call stands before "&& ok" so that flush and close still run after an earlier failure; the
  // other way round, the released stream would stay open.
  ok = platform_flush_to_disk(out.get()) && ok;
  ok = std::fclose(out.release()) == 0 && ok;
  result.written = ok;
  return result;
}
