// The frames version of the help for ordinary browsers (-h): a frame page
// with the index beside the help file, and the index page itself.
#pragma once

#include <string>

#include "indexer/index_entry.h"
#include "indexer/index_run.h"

// The names of the two pages: the root and "frm.htm", the root and
// "idx.htm".
std::string frame_page_name(const IndexSettings& settings);
std::string index_page_name(const IndexSettings& settings);

// Adds one entry to both pages, opening them at the first entry. A page
// that cannot be opened fails the run with status 3.
void frames_entry(IndexRun& run, const IndexEntry& entry);

// Writes the closing lines of both pages and closes them; does nothing
// without -h. A run that found no entry still gets both pages, with an
// empty list. A page that could not be completely written fails the run
// with status 3.
void finish_frames(IndexRun& run);
