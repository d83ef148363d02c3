// Scratch files that earlier runs left behind: a run that is killed keeps
// its temporary files (and the copies it was moving across file systems),
// and the next run in the folder removes them.
#pragma once

#include <string>

#include "groomer/groom_run.h"

// How long a scratch file must have gone unwritten before a run that finds
// it held by no process takes it for a leftover: long enough for a run
// that has just created one to take hold of it.
inline constexpr int scratch_quiet_seconds = 5;

// Removes from a folder ("" for the current one, else a path ending in a
// separator) the files of the kit's scratch form (tempnames.h) that no
// running qzwrap holds and that were last written scratch_quiet_seconds
// ago or earlier: what killed runs left there, and what runs that ended
// kept (-k, a pass stopped for inspection). Each folder once a run.
void sweep_stale_scratch(GroomRun& run, const std::string& folder);
