// Running the rewrite pass over a page held in the run's buffers.
#pragma once

#include "groomer/groom_run.h"
#include "groomer/groom_state.h"
#include "groomer/page_file.h"

// Runs the rewrite pass over buffers.text (the trim pass's result when it
// changed something), with buffers.spare's memory for the output. s starts
// afresh and holds both buffers afterwards; give_back_buffers returns them.
void rewrite_page_text(GroomRun& run, GroomState& s, const PageFile& page);
void give_back_buffers(GroomRun& run, GroomState& s);
