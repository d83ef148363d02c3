// The wrapping rules of the rewrite pass.
#pragma once

#include "groomer/groom_state.h"

// A blank beyond the margin becomes a line end (never inside a no-wrap
// region). In running text the break counts as a change, inside a tag not.
void line_break_rule(GroomState& s, bool inside_tag);

// A paragraph tag ends the no-wrap region and switches the blank-line squeeze
// to -e, for the rest of the run.
void paragraph_rule(GroomState& s);
