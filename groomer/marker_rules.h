// The rules of the rewrite pass for the date/time marker, "&nbsp;" and the
// editor's misplaced blank after a link tag.
#pragma once

#include "groomer/groom_state.h"

// Writes the stamp after the date/time marker and drops the old date text up
// to the next '<'. Without a '<' after it the pass stops
// (RewriteStop::date_without_tag), the stamp already written.
void date_time_rule(GroomState& s);

// "&nbsp;" in running text becomes one blank.
void nbsp_rule(GroomState& s);

// In a no-wrap region, a blank written right after a link tag's '>' moves in
// front of the tag.
void link_space_fix(GroomState& s, GroomToken previous);
