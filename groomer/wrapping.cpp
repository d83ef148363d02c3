/*
 * Breaking replaces the last written character with a line end, while a paragraph resets wrapping
 * and the run-wide squeeze.
 */
#include "groomer/wrapping.h"

#include "groomer/output_buffer.h"

void line_break_rule(GroomState& s, bool inside_tag) {
  if (s.no_wrap) return;
  if (s.column > s.run->options.margin) {
    unwrite(s, 1);
    emit_line_end(s);
    if (!inside_tag) s.changed = true;
  }
}

void paragraph_rule(GroomState& s) {
  s.no_wrap = false;
  s.run->crlf_squeeze_on = s.run->options.squeeze_crlf;
}
