#include <cstdio>

#include "common/messages.h"
#include "common/textscan.h"
#include "groomer/groom_file.h"
#include "groomer/replace_file.h"

namespace {

// Nothing on the line but bytes 1 to 32; a NUL byte counts as text.
bool line_is_blank(const std::string& text, std::size_t begin, std::size_t end) {
  const char* cursor = text.c_str() + begin;
  skip_blanks(&cursor);
  return cursor == text.c_str() + end;
}

bool is_trailing_white(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

void trim_file(GroomRun& run, const std::string& path) {
  const GroomOptions& o = run.options;
  run.trimmed = false;
  if (o.has_debug_map || !o.trim_trailing) return;

  FILE* in = nullptr;
  open_or_die(&in, path.c_str(), "r");
  std::string text;
  const bool read_ok = read_whole_stream(in, text);
  std::fclose(in);
  if (!read_ok) complain(exit_fatal, "couldn't read %s", path.c_str());

  const std::string temp = take_temp_name();
  FILE* out = nullptr;
  open_or_die(&out, temp.c_str(), "w");

  // Lines are taken whole, however long; a NUL byte is text like any other.
  std::string result;
  result.reserve(text.size() + 2);
  bool trimmed = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    const std::size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    if (o.remove_empty_lines && line_is_blank(text, pos, end)) {
      trimmed = true;
    } else {
      std::size_t stop = end;
      while (stop > pos + 1 && is_trailing_white(text[stop - 1])) {
        --stop;
        trimmed = true;
      }
      result.append(text, pos, stop - pos);
      result.push_back('\n');
    }
    pos = next;
  }
  const bool written = write_and_flush(out, result.data(), result.size());
  std::fclose(out);
  if (!written) complain(exit_fatal, "couldn't write %s (%s stays as it was)", temp.c_str(), path.c_str());

  if (trimmed) {
    replace_with_backup(run, path, temp);
    run.trimmed = true;
    std::printf(o.remove_empty_lines ? "Removed trailing spaces/emtpy lines from %s\n"
                                     : "Removed trailing spaces from %s\n",
                path.c_str());
  } else if (!o.keep_temps) {
    std::remove(temp.c_str());
  }
}

