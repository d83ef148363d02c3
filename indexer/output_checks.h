// Outputs that are inputs: tocmaker never writes over a file that it reads,
// nor writes one of its outputs over another. Each check comes before the
// output it guards is opened, so nothing is written when it fails.
#pragma once

#include "indexer/index_run.h"

// Before the index file is created: it must be neither the help file nor
// the check file (the same file by identity, whatever its name, links
// followed), and a file that is there already must be empty or begin as an
// index file does, with a comment line, so that a help file named as the
// index by mistake is left alone. Fails the run with status 3 otherwise.
void refuse_index_file_among_inputs(const IndexRun& run);

// Once the index file exists, before anything is written: neither page of
// the frames version (-h) may be the help file, the check file or the index
// file. Fails the run with status 3 otherwise.
void refuse_frame_pages_among_inputs(const IndexRun& run);
