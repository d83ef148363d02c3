// Carrying out what was decided for a page (page_decision.h): its new
// content staged to replace it, the output kept for inspection, or the run
// ended.
#pragma once

#include "groomer/groom_run.h"
#include "groomer/groom_state.h"
#include "groomer/page_decision.h"
#include "groomer/page_file.h"

// A new content goes to the batch of replacements (replace_batch.h) first.
// Then: a stop of the pass and unbalanced quotes keep the output in a new
// temporary file (with -d under the map's name) and end the run with
// status 1; else with -k the output of a pass that replaces nothing stays
// in a temporary file.
void carry_out(GroomRun& run, const PageFile& page, const GroomState& s, const PageDecision& decision);
