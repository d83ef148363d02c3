#include "groomer/groom_io.h"

#include <cstdio>
#include <cstdlib>

#include "common/messages.h"
#include "common/platform.h"

void write_quote_map_prefix(GroomState& s) {
  if (!s.run->options.has_debug_map) return;
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "q:%d: ", s.quote_open ? 1 : 0);
  put_text(s, prefix);
}

void emit_line_end(GroomState& s) {
  put_byte(s, '\r');
  put_byte(s, '\n');
  s.column = 0;
  write_quote_map_prefix(s);
}

void stop_with_output_kept(GroomState& s, const std::string& message) {
  if (s.temp_file) {
    std::fwrite(s.output.data(), 1, s.out_pos, s.temp_file);
    platform_flush_to_disk(s.temp_file);
    std::fclose(s.temp_file);
    s.temp_file = nullptr;
  }
  complain(exit_fatal, "%s", message.c_str());
  std::abort();  // complain with a non-zero code does not return
}
