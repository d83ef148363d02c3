// The orphan search: files of the current folder that no scanned file
// mentions.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "linkcheck/refscout_run.h"
#include "linkcheck/unlinked_candidates.h"

// Runs the orphan search for every unlinked pattern, reading each scanned
// file once (run.index must be loaded); a page that the scan searched
// already (run.mentions) is not read again. Under the site rules a record also
// mentions the files its references reach (run.first_reach).
void search_all_unlinked(RefscoutRun& run);
