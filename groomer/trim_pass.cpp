#include "groomer/trim_pass.h"

#include "common/failure.h"
#include "common/files.h"
#include "common/messages.h"
#include "common/temp_file.h"
#include "common/textscan.h"
#include "groomer/load_source.h"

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
    open_file(path.c_str(), "r");  // says why and ends the run
    return;                        // opens but cannot be read: the rewrite pass says so
  }

  // Lines as a text stream reads them (a carriage return before the line
  // feed is part of the line end), each taken whole however long it is. The
  // result is built as the file would hold it, as a text stream writes it:
  // each line ended by a carriage return and a line feed.
  const std::string& bytes = run.source;
  std::string& result = run.trim_buffer;
  result.clear();
  result.reserve(bytes.size() + bytes.size() / 16 + 16);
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
      result.append(bytes, pos, stop - pos);
      result += "\r\n";
    }
    pos = next;
  }

  if (trimmed) {
    // The rewrite pass reads the result in place of the file's bytes.
    run.trimmed = true;
    run.source.swap(result);
  } else if (o.keep_temps) {
    // -k keeps the pass's temporary file even though nothing changed.
    const TempFile temp = write_temp_file(run.temp_names, result, LineEnds::as_given);
    if (!temp.written)
      fail(exit_fatal, "couldn't write %s (%s stays as it was)", temp.name.c_str(), path.c_str());
  }
}
