/*
 * Writes the rewrite pass's line breaks and quote-map prefixes, and ends the run when the pass
 * cannot go on.
 */
#include "groomer/groom_io.h"

#include <cstdio>
#include <cstdlib>

#include "common/messages.h"
#include "groomer/groom_file.h"

void write_quote_map_prefix(GroomState& s) {
  if (!s.run->options.has_debug_map) return;
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "q:%d: ", s.quote_open ? 1 : 0);
  put_text(s, prefix);
}

void emit_line_end(GroomState& s) {
  put_byte(s, '\r');
  put_byte(s, '\n');
  // Reset before the prefix, which put_text leaves uncounted, so a quote map does not shift where
  // lines wrap.
  s.column = 0;
  write_quote_map_prefix(s);
}

void stop_entity_too_long(GroomState& s) {
  const std::string temp = keep_output_for_inspection(s);
  complain(exit_fatal, "extremely long &character; in %s\n(check %s)", s.path.c_str(),
           temp.c_str());
  std::abort();  // complain with a non-zero code does not return
}

void stop_very_lengthy(GroomState& s, std::string_view marker) {
  // The output has to be kept first, since complain does not come back.
  keep_output_for_inspection(s);
  complain(exit_fatal, "very lengthy %.*s", static_cast<int>(marker.size()), marker.data());
  std::abort();
}
