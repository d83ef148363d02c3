// The anchor check: reports every index entry that the check file does not
// list, on standard output.
#pragma once

#include "indexer/index_run.h"

// Reads the names the check file lists, once, before the scan.
void load_check_file(const IndexRun& run);

void check_entry(const IndexRun& run, const IndexEntry& entry);

// Writes out what the check has gathered; called once the scan is over.
void finish_anchor_check();
