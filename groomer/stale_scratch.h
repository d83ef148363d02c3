// Scratch files that earlier runs left behind: a run that is killed keeps
// its temporary files (and the copies it was moving across file systems),
// and the next run in the folder removes them.
#pragma once

#include <string>

#include "groomer/groom_run.h"

// Removes from a folder ("" for the current one, else a path ending in a
// separator) the temporary files of the kit's scratch form that no running
// qzwrap holds and that went unwritten for a while (common/leftovers.h):
// what killed runs left there, and what runs that ended kept (-k, a pass
// stopped for inspection). Each folder once a run.
void sweep_stale_scratch(GroomRun& run, const std::string& folder);
