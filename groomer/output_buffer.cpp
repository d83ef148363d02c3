/*
 * Output steps that must keep the scanner's state in line with what was written: line ends,
 * quote-map prefixes and stretches of input copied without rules.
 */
#include "groomer/output_buffer.h"

#include <cstdio>

void put_quote_map_prefix(GroomState& s) {
  char prefix[16];
  // put_text doesn't count the prefix in column, so a quote map leaves the margin arithmetic as it
  // is without one.
  std::snprintf(prefix, sizeof prefix, "q:%d: ", s.quote_open ? 1 : 0);
  put_text(s, prefix);
}

void emit_line_end(GroomState& s) {
  put_text(s, s.line_end);
  s.column = 0;
  write_quote_map_prefix(s);
}

void copy_verbatim(GroomState& s, std::size_t end) {
  const std::string_view text = std::string_view(s.input).substr(s.in_pos, end - s.in_pos);
  s.in_pos = end;
  if (text.empty()) return;
  if (s.run->options.has_debug_map) {
    for (std::size_t from = 0; from < text.size();) {
      const std::size_t lf = text.find('\n', from);
      const std::size_t to = lf == std::string_view::npos ? text.size() : lf + 1;
      put_text(s, text.substr(from, to - from));
      if (lf != std::string_view::npos) put_quote_map_prefix(s);
      from = to;
    }
  } else {
    put_text(s, text);
  }
  const std::size_t last_lf = text.rfind('\n');
  const std::string_view last_line = last_lf == std::string_view::npos ? text : text.substr(last_lf + 1);
  // Copying "ab", a line feed and "cde" sets column to 3; without the line feed the length is
  // added to the old column.
  s.column = last_lf == std::string_view::npos ? s.column + static_cast<long>(text.size())
                                               : static_cast<long>(last_line.size());
  const bool text_on_last_line = last_line.find_first_not_of(" \t") != std::string_view::npos;
  s.line_has_text = text_on_last_line || (last_lf == std::string_view::npos && s.line_has_text);
  // The squeeze's state: set by a line feed, cleared by a printable byte.
  for (std::size_t i = text.size(); i-- > 0;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c >= 32) {
      s.run->after_line_end = c == '\n';
      break;
    }
  }
}
