// The rewrite pass over one file held in memory.
#pragma once

#include "groomer/groom_state.h"

// Runs the token loop over s.input to its end; the result is
// s.output[0, s.out_pos).
void rewrite_pass(GroomState& s);
