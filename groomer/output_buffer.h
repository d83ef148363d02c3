// The output buffer of the rewrite pass and the primitives that fill it:
// every byte read from the input is echoed at once to the output, and
// corrections step back in the output and write over what was echoed.
#pragma once

#include <limits>
#include <string_view>

#include "common/byte_search.h"
#include "groomer/groom_state.h"

inline void put_byte(GroomState& s, char c) {
  if (s.out_pos < s.output.size())
    s.output[s.out_pos] = c;
  else
    s.output.push_back(c);
  ++s.out_pos;
}

inline bool is_plain(char c) { return plain_byte[static_cast<unsigned char>(c)]; }
inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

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
// token loop would byte by byte: plain bytes, and outside tags also the
// blanks between them that no rule touches. A blank is left for the loop
// when it, or a blank after it before the next plain byte, stands past the
// margin outside a no-wrap region (a line may break there), or when no
// plain byte follows the blanks. The line has text, so no blank here is
// an indentation.
inline void copy_plain_run(GroomState& s) {
  const char* const begin = s.input.data() + s.in_pos;
  const char* const end = s.input.data() + s.input.size();
  const char* stop = begin;
  if (s.in_tag_body) {
    while (stop < end && is_plain(*stop)) ++stop;
  } else {
    // Up to the margin every byte of running text goes; past it, up to the
    // first blank.
    const long room = s.no_wrap ? std::numeric_limits<long>::max() : s.run->options.margin - s.column;
    const char* const margin = room <= 0 ? begin : room < end - begin ? begin + room : end;
    const char* text_end = skip_running_text(begin, margin);
    if (text_end == margin)
      while (text_end < end && is_plain(*text_end)) ++text_end;
    stop = text_end;
    while (stop > begin && is_blank(stop[-1])) --stop;
  }
  const std::size_t n = static_cast<std::size_t>(stop - begin);
  if (n == 0) return;
  put_text(s, std::string_view(begin, n));
  s.in_pos += n;
  s.column += static_cast<long>(n);
  s.run->after_line_end = false;
}

// Copies the input from its position to `end` as it is, with none of the
// rules (and the quote map's prefixes after its line feeds, when one is
// requested), and leaves column, line_has_text and the squeeze's
// after_line_end as reading it byte by byte would.
void copy_verbatim(GroomState& s, std::size_t end);

// One byte of input after the blank-line squeeze, echoed and counted, or
// end_of_input.
inline int read_char(GroomState& s) {
  GroomRun& run = *s.run;
  for (;;) {
    if (s.in_pos >= s.input.size()) return end_of_input;
    const unsigned char c = static_cast<unsigned char>(s.input[s.in_pos++]);
    if (c >= 32) {  // the usual byte: no line end, nothing squeezed
      run.after_line_end = false;
      put_byte(s, static_cast<char>(c));
      ++s.column;
      return c;
    }
    if (c == '\n') run.after_line_end = true;
    if (c == '\r' && run.after_line_end && run.crlf_squeeze_on) {
      // An empty line: the carriage return goes, and the line feed of the
      // pair with it. Any other byte after it is read as usual.
      s.changed = true;
      if (s.in_pos < s.input.size() && s.input[s.in_pos] == '\n') ++s.in_pos;
      continue;
    }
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

inline void emit(GroomState& s, std::string_view text) {
  put_text(s, text);
  s.column += static_cast<long>(text.size());
}

inline void erase(GroomState& s, std::string_view text) { unwrite(s, text.size()); }

// Writes "q:%d: " with quote_open while a quote map is requested.
void put_quote_map_prefix(GroomState& s);
inline void write_quote_map_prefix(GroomState& s) {
  if (s.run->options.has_debug_map) put_quote_map_prefix(s);
}

// The file's line end (carriage return and line feed, or a lone line feed),
// column back to 0, then the quote-map prefix.
void emit_line_end(GroomState& s);
