/*
 * Each rule corrects the output at its current position and leaves the state ready for the next
 * token.
 */
#include "groomer/marker_rules.h"

#include <string>

#include "common/stamp.h"
#include "groomer/groom_io.h"

void date_time_rule(GroomState& s) {
  s.changed = true;
  put_text(s, stamp_now());
  const std::size_t next_tag = s.input.find('<', s.in_pos);
  if (next_tag == std::string::npos) {
    s.stop = RewriteStop::date_without_tag;
    return;
  }
  s.in_pos = next_tag;
}

void nbsp_rule(GroomState& s) {
  const GroomSettings& o = s.run->options;
  if (!o.cute_quotes || !o.nbsp_to_space || s.uncurly) return;
  // The entity was echoed as it was read, so its bytes are taken back before the blank is written.
  erase(s, s.token_text);
  emit(s, " ");
  s.changed = true;
}

void link_space_fix(GroomState& s, GroomToken previous) {
  if (!s.no_wrap || !s.run->options.fix_link_space) return;
  if (previous != GroomToken::LinkTag) return;
  // Only a blank that stands right after the tag's '>' in the output; the
  // blank is the last byte written.
  if (s.out_pos != s.link_end + 1) return;
  s.out_pos = s.link_start;
  s.column = s.link_column;
  put_byte(s, ' ');
  for (char c : s.link_text) put_byte(s, c == '\n' ? ' ' : c);
  // put_byte leaves column alone, so blank and tag are counted here: a 20-byte tag that began at
  // column 10 ends at 31.
  s.column += 1 + static_cast<long>(s.link_text.size());
}
