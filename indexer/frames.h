// The frames version of the help for ordinary browsers: a frame page with
// the index beside the help file, and the index page itself.
#pragma once

#include "indexer/index_run.h"

// Adds one entry to both pages, opening them at the first entry.
void frames_entry(const IndexRun& run, const IndexEntry& entry);

// Writes the closing lines of both pages and closes them. A run that found
// no entry still gets both pages, with an empty list.
void finish_frames(const IndexRun& run);
