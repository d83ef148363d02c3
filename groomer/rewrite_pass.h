// The rewrite pass over one file held in memory.
#pragma once

#include "groomer/groom_state.h"

// Runs the token loop over s.input to its end, or to the point where a limit
// of the scanner stops it; gives RewriteStop::none, or why it stopped. The
// result, or the output up to the stop, is s.output[0, s.out_pos).
RewriteStop rewrite_pass(GroomState& s);
