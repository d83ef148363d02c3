// The scan of every pattern's files into the reference file, on the run's
// workers: each page is read and taken apart on a worker, and its records
// are written in the order of the patterns and their files, as one thread
// reading them one after another would write them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "linkcheck/extraction.h"
#include "linkcheck/refscout_run.h"

// The file patterns that the scan takes: those of the settings, "*.htm"
// when there are none.
std::vector<std::string> scanned_patterns(const RefscoutSettings& settings);

// Scans the files of every pattern of the settings ("*.htm" when none),
// warning "no <pattern>" for a pattern without files, and writes their
// records to `reference`. When `note_mentions` is set, the orphan search's
// candidates are listed first and each page is searched for their names as
// it is read (run.mentions).
void scan_all_patterns(RefscoutRun& run, FILE* reference, const ScanRules& rules, bool note_mentions);
