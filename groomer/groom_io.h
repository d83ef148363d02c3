// The input and output primitives of the rewrite pass: every byte read is
// echoed at once to the output; corrections step back and write over it.
#pragma once

#include <array>
#include <limits>
#include <string_view>

#include "groomer/groom_state.h"

inline void put_byte(GroomState& s, char c) {
  if (s.out_pos < s.output.size())
    s.output[s.out_pos] = c;
  else
    s.output.push_back(c);
  ++s.out_pos;
}

// The bytes of plain text: above blank, none of < > & " '.
inline constexpr auto plain_byte = [] {
  std::array<bool, 256> table{};
  for (int c = 33; c < 256; ++c) table[c] = true;
  for (unsigned char c : {'<', '>', '&', '"', '\''}) table[c] = false;
  return table;
}();

inline bool is_plain(char c) { return plain_byte[static_cast<unsigned char>(c)]; }

// Writes text at the output position in one piece, without counting it in
// column (stamps, quote-map prefixes).
inline void put_text(GroomState& s, std::string_view text) {
  if (s.out_pos + text.size() <= s.output.size()) {
    text.copy(s.output.data() + s.out_pos, text.size());
  } else {
    s.output.resize(s.out_pos);  // what lies beyond out_pos is no longer wanted
    s.output.append(text);
  }
  s.out_pos += text.size();
}

// Copies the running text at the input position to the output, as the
// token loop would byte by byte: the run of plain bytes, and outside tags
// also the blanks between such runs that no rule touches (each within the
// margin, or in a no-wrap region, and followed by more plain text; the line
// has text, so they are no indentation). A blank past the margin, or one
// before anything else, is left for the loop.
inline void copy_plain_run(GroomState& s) {
  const char* const begin = s.input.data() + s.in_pos;
  const char* const end = s.input.data() + s.input.size();
  const bool blanks_too = !s.in_tag_body;
  const long margin = s.no_wrap ? std::numeric_limits<long>::max() : s.run->options.margin;
  const char* p = begin;
  long column = s.column;
  for (;;) {
    const char* const run_start = p;
    while (p < end && is_plain(*p)) ++p;
    column += p - run_start;
    if (!blanks_too) break;
    const char* q = p;
    long blank_column = column;
    while (q < end && (*q == ' ' || *q == '\t') && blank_column < margin) {
      ++q;
      ++blank_column;
    }
    if (q == p || q == end || !is_plain(*q)) break;
    p = q;
    column = blank_column;
  }
  const std::size_t n = static_cast<std::size_t>(p - begin);
  if (n == 0) return;
  put_text(s, std::string_view(begin, n));
  s.in_pos += n;
  s.column = column;
  s.run->after_line_end = false;
}

// One byte of input after the blank-line squeeze, echoed and counted, or
// end_of_input.
inline int read_char(GroomState& s) {
  GroomRun& run = *s.run;
  for (;;) {
    if (s.in_pos >= s.input.size()) return end_of_input;
    const unsigned char c = static_cast<unsigned char>(s.input[s.in_pos++]);
    if (c == '\n') run.after_line_end = true;
    if (c == '\r' && run.after_line_end && run.crlf_squeeze_on) {
      // An empty line: the carriage return goes, and the line feed of the
      // pair with it. Any other byte after it is read as usual.
      s.changed = true;
      if (s.in_pos < s.input.size() && s.input[s.in_pos] == '\n') ++s.in_pos;
      continue;
    }
    if (c >= 32) run.after_line_end = false;
    put_byte(s, static_cast<char>(c));
    if (c == '\n')
      s.column = 0;
    else
      ++s.column;
    return c;
  }
}

inline void unwrite(GroomState& s, std::size_t n) {
  s.out_pos -= n;
  if (s.column >= static_cast<long>(n)) s.column -= static_cast<long>(n);
}

inline void unread(GroomState& s, std::size_t n) { s.in_pos -= n; }

inline void emit(GroomState& s, std::string_view text) {
  put_text(s, text);
  s.column += static_cast<long>(text.size());
}

inline void erase(GroomState& s, std::string_view text) { unwrite(s, text.size()); }

// Writes "q:%d: " with quote_open while a quote map is requested.
void write_quote_map_prefix(GroomState& s);

// The file's line end (carriage return and line feed, or a lone line feed),
// column back to 0, then the quote-map prefix.
void emit_line_end(GroomState& s);
