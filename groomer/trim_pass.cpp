#include "groomer/trim_pass.h"

#include <cstring>

#include "common/textscan.h"
#include "groomer/verbatim_text.h"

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
  // The content of verbatim elements (verbatim_text.h) keeps its lines as
  // they are: blank ones, white space at their ends, and their line ends.
  // The queries below come with rising positions, so one span at a time is
  // looked at: the first that ends after lo.
  TextSpan block = next_verbatim_content(text, 0);
  const auto in_block = [&](std::size_t lo, std::size_t hi) {
    while (block.begin != no_span.begin && (block.end <= lo || block.begin == block.end))
      block = next_verbatim_content(text, block.end);
    return block.begin < hi;
  };
  bool trimmed = false;
  std::size_t pos = 0;
  while (pos < size) {
    const void* found = std::memchr(data + pos, '\n', size - pos);
    const std::size_t line_feed =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
    std::size_t end = line_feed;
    const std::size_t next = found ? line_feed + 1 : size;
    if (found && end > pos && data[end - 1] == '\r') --end;
    if (remove_empty_lines && line_is_blank(text, pos, end) && !in_block(pos, next)) {
      trimmed = true;
    } else {
      std::size_t stop = end;
      while (stop > pos + 1 && is_trailing_white(data[stop - 1])) --stop;
      if (stop != end && in_block(stop, end)) stop = end;  // white space holds no '<': all in, or all out
      if (stop != end) trimmed = true;
      put(data + pos, stop - pos);
      if (found ? in_block(end, next) : in_block(size - 1, size))
        put(data + end, next - end);  // the line end as it stands, or none at the end of the text
      else
        put(line_end.data(), line_end.size());
    }
    pos = next;
  }
  out.resize(written);
  return trimmed;
}

bool trim_page_text(PageBuffers& buffers, bool remove_empty_lines, std::string_view line_end) {
  const bool trimmed = trim_text(buffers.text, remove_empty_lines, line_end, buffers.spare);
  if (trimmed) buffers.text.swap(buffers.spare);
  return trimmed;
}
