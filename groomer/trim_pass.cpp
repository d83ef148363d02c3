#include "groomer/trim_pass.h"

#include <cstring>

#include "common/failure.h"
#include "common/files.h"
#include "common/messages.h"
#include "common/textscan.h"
#include "groomer/load_source.h"
#include "groomer/replace_batch.h"

namespace {

// Nothing on the line [begin, end) but bytes 1 to 32; a NUL byte is text.
// The text's terminating NUL stops the scan at its end.
bool line_is_blank(const std::string& text, std::size_t begin, std::size_t end) {
  // Most lines start with text: a byte above blank, or a NUL.
  if (begin < end && (static_cast<unsigned char>(text[begin]) > 32 || text[begin] == '\0')) return false;
  const char* cursor = text.c_str() + begin;
  skip_blanks(&cursor);
  return cursor >= text.c_str() + end;
}

bool is_trailing_white(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool trim_text(const std::string& text, bool remove_empty_lines, std::string_view line_end,
               std::string& out) {
  // The result is written in place into a buffer sized like the text (what
  // it held before is written over), and grows only when the line ends make
  // it longer.
  const std::size_t room = text.size() + text.size() / 16 + 16;
  if (out.capacity() < room) {
    out.clear();
    out.reserve(room);
  }
  if (out.size() < text.size()) out.resize(text.size());
  std::size_t written = 0;
  const auto put = [&](const char* bytes, std::size_t n) {
    if (written + n > out.size()) out.resize(written + n);  // only the memory it needs
    std::memcpy(out.data() + written, bytes, n);
    written += n;
  };
  const char* const data = text.data();
  const std::size_t size = text.size();
  bool trimmed = false;
  std::size_t pos = 0;
  while (pos < size) {
    const void* found = std::memchr(data + pos, '\n', size - pos);
    const std::size_t line_feed =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
    std::size_t end = line_feed;
    const std::size_t next = found ? line_feed + 1 : size;
    if (found && end > pos && data[end - 1] == '\r') --end;
    if (remove_empty_lines && line_is_blank(text, pos, end)) {
      trimmed = true;
    } else {
      std::size_t stop = end;
      while (stop > pos + 1 && is_trailing_white(data[stop - 1])) --stop;
      if (stop != end) trimmed = true;
      put(data + pos, stop - pos);
      put(line_end.data(), line_end.size());
    }
    pos = next;
  }
  out.resize(written);
  return trimmed;
}

bool trim_loaded(GroomRun& run) {
  run.trimmed = trim_text(run.source, run.options.remove_empty_lines, run.line_end, run.spare);
  // The rewrite pass reads the result in place of the file's bytes.
  if (run.trimmed) run.source.swap(run.spare);
  return run.trimmed;
}

void trim_file(GroomRun& run, const std::string& path) {
  const GroomSettings& o = run.options;
  run.trimmed = false;
  if (o.has_debug_map || !o.trim_trailing) return;
  // A file that cannot be had whole ends the run here, rather than being
  // groomed without this pass.
  if (load_source(run, path) != LoadResult::loaded)
    fail_quietly(exit_file_failed, "couldn't open %s for r.", path.c_str());
  if (!trim_loaded(run) && o.keep_temps) {
    // -k keeps the pass's temporary file even though nothing changed.
    write_kept_temp(run, run.spare, path);
  }
}
