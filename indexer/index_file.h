// The help index file: a header comment, then one indented line per topic.
#pragma once

#include "indexer/index_run.h"

void write_header(const IndexRun& run);
void write_entry(const IndexRun& run, const IndexEntry& entry);
