#include <cstdio>

#include "common/messages.h"
#include "common/textscan.h"
#include "groomer/groom_file.h"

namespace {

// Nothing on the line [begin, end) but bytes 1 to 32; a NUL byte is text.
bool line_is_blank(const std::string& bytes, std::size_t begin, std::size_t end) {
  const char* cursor = bytes.c_str() + begin;
  skip_blanks(&cursor);
  return cursor >= bytes.c_str() + end;
}

bool is_trailing_white(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

void trim_file(GroomRun& run, const std::string& path) {
  const GroomOptions& o = run.options;
  run.trimmed = false;
  if (o.has_debug_map || !o.trim_trailing) return;
  if (!load_source(run, path)) {
    FILE* in = nullptr;
    open_or_die(&in, path.c_str(), "r");  // says why and ends the run
    std::fclose(in);
    return;  // opens but cannot be read: the rewrite pass says so
  }

  // Lines as a text stream reads them (a carriage return before the line
  // feed is part of the line end), each taken whole however long it is.
  const std::string& bytes = run.source;
  std::string& text = run.trim_text;
  text.clear();
  text.reserve(bytes.size() + 2);
  bool trimmed = false;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t line_feed = bytes.find('\n', pos);
    std::size_t end = line_feed == std::string::npos ? bytes.size() : line_feed;
    const std::size_t next = line_feed == std::string::npos ? bytes.size() : line_feed + 1;
    if (line_feed != std::string::npos && end > pos && bytes[end - 1] == '\r') --end;
    if (o.remove_empty_lines && line_is_blank(bytes, pos, end)) {
      trimmed = true;
    } else {
      std::size_t stop = end;
      while (stop > pos + 1 && is_trailing_white(bytes[stop - 1])) --stop;
      if (stop != end) trimmed = true;
      text.append(bytes, pos, stop - pos);
      text.push_back('\n');
    }
    pos = next;
  }

  if (trimmed) {
    // The rewrite pass reads the result as the file would hold it.
    run.trimmed = true;
    std::string& coded = run.source;
    coded.clear();
    coded.reserve(text.size() + text.size() / 16 + 16);
    std::size_t from = 0;
    for (std::size_t lf; (lf = text.find('\n', from)) != std::string::npos; from = lf + 1) {
      coded.append(text, from, lf - from);
      coded += "\r\n";
    }
    coded.append(text, from, std::string::npos);
  } else if (o.keep_temps) {
    // -k keeps the pass's temporary file even though nothing changed.
    const std::string temp = take_temp_name();
    FILE* out = nullptr;
    open_or_die(&out, temp.c_str(), "w");
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }
}
