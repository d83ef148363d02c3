// The anchor check (-n): reports every index entry that the check file does
// not list, on standard output.
#pragma once

#include "indexer/index_entry.h"
#include "indexer/index_run.h"

// Reads the names the check file lists, once, before the scan. A check file
// that cannot be opened fails the run with status 3.
void load_check_file(IndexRun& run);

// Reports the entry when the check file does not list it. Does nothing
// unless the check file was loaded.
void check_entry(IndexRun& run, const IndexEntry& entry);

// Writes out what the check has gathered; called once the scan is over.
void finish_anchor_check(IndexRun& run);
