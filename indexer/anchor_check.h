// The anchor check (-n): reports every index entry that the check file does
// not list, on standard output.
#pragma once

#include "indexer/index_entry.h"
#include "indexer/index_run.h"

// Opens the check file before the scan and reads the names it lists beside
// it. A check file that cannot be opened fails the run with status 3; one
// that cannot be read fails it when the check next needs it.
void load_check_file(IndexRun& run);

// Reports the entry when the check file does not list it. Does nothing
// unless the check file was loaded.
void check_entry(IndexRun& run, const IndexEntry& entry);

// Waits for the check file, which rethrows what stopped its reading, and
// checks the entries that waited for it.
void catch_up_anchor_check(IndexRun& run);

// Checks what waited for the check file and writes out what the check has
// gathered; called once the scan is over.
void finish_anchor_check(IndexRun& run);
