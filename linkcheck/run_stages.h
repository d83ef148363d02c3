// The stages of one refscout run, in the order main calls them. Each takes
// the run object; a stage that cannot go on throws a RunFailure.
#pragma once

#include "linkcheck/refscout_run.h"

// The two phases that read the reference file back.
struct RunPhases {
  void (*check_pass)(RefscoutRun& run);     // reads run.reference_in from the top
  void (*orphan_search)(RefscoutRun& run);  // every unlinked pattern, in order
};

// Opens the report (standard output, or the -o file) and writes its opening
// rule.
void open_report(RefscoutRun& run);

// Scans the files of every pattern ("*.htm" when none is given) into the
// reference file, which must then be written completely. When the orphan
// search is to run, the pages are searched for its candidates on the way.
void write_reference_file(RefscoutRun& run);

// Opens the reference file for reading, runs the check pass and, unless the
// settings skip it, the orphan search.
void check_references(RefscoutRun& run, const RunPhases& phases);

// Deletes the reference file unless it is to be kept, then closes or flushes
// the report, which must have been written completely.
void finish_run(RefscoutRun& run);
