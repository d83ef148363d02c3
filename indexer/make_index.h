// The whole of one tocmaker run after its command line: every stage in order.
#pragma once

#include "indexer/index_run.h"

// Opens the index file, reads the check file (-n), scans the help file into
// the index, the frames pages (-h) and the anchor check, then writes out and
// closes what the stages gathered. A file that cannot be opened or written,
// and an output that is one of the run's inputs, fail the run (status 3);
// an output that is an input fails it before anything is written.
void make_index(IndexRun& run);
