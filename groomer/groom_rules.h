// The rules the rewrite loop applies to tokens, one group per stage:
// wrapping and white space, curly quotes, markers and editor clean-up.
#pragma once

#include "groomer/groom_state.h"

// wrapping.cpp
// A blank beyond the margin becomes a line end (never inside a no-wrap
// region). In running text the break counts as a change, inside a tag not.
void line_break_rule(GroomState& s, bool inside_tag);
// A paragraph tag ends the no-wrap region and switches the blank-line squeeze
// to -e, for the rest of the run.
void paragraph_rule(GroomState& s);

// quotes.cpp
// Straight and entity double quotes take the alternating curly entity,
// apostrophes the right single quote entity.
void quote_rule(GroomState& s, GroomToken token);
// With -p a paragraph tag forgets an open quote.
void quote_paragraph_rule(GroomState& s);

// marker_rules.cpp
// Writes the stamp after the date/time marker and drops the old date text up
// to the next '<'.
void date_time_rule(GroomState& s);
// "&nbsp;" in running text becomes one blank.
void nbsp_rule(GroomState& s);
// In a no-wrap region, a blank written right after a link tag's '>' moves in
// front of the tag.
void link_space_fix(GroomState& s, GroomToken previous);
