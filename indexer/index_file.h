// The help index file: a header comment, then one indented line per topic,
// each topic whose text does not lead back to its anchor after a comment
// line that keeps the anchor: ";#" and its name.
#pragma once

#include "indexer/index_entry.h"
#include "indexer/index_run.h"

// Creates the index file, empty; failing that, fails the run with status 3.
void open_index_file(IndexRun& run);

void write_header(IndexRun& run);
// Adds the entry's line, after its kept anchor's line when it has one;
// lines go to the index file in large writes.
void write_entry(IndexRun& run, const IndexEntry& entry);

// Hands the lines gathered so far to the index file.
void flush_index_lines(IndexRun& run);

// Hands over the last lines and closes the index file; one that could not be completely written fails the
// run with status 3.
void close_index_file(IndexRun& run);
