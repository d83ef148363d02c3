#include "groomer/output_buffer.h"

#include <cstdio>

void put_quote_map_prefix(GroomState& s) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "q:%d: ", s.quote_open ? 1 : 0);
  put_text(s, prefix);
}

void emit_line_end(GroomState& s) {
  put_text(s, s.line_end);
  s.column = 0;
  write_quote_map_prefix(s);
}
