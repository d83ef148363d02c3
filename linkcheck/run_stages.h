// The stages of one refscout run, in the order main calls them. Each takes
// the run object; a stage that cannot go on throws a RunFailure.
#pragma once

#include "linkcheck/refscout_run.h"

// Once neither output is a page (refuse_outputs_among_pages), opens the
// report (standard output, or the -o file) and writes its opening rule.
void open_report(RefscoutRun& run);

// Creates the reference file (create_reference_file) and scans the files
// of every pattern ("*.htm" when none) into it, which must then be written
// completely; leaves it at its top for the checks. When the orphan search
// is to run, the pages are searched for its candidates on the way.
void write_reference_file(RefscoutRun& run);

// Runs the check pass over the reference file and, unless the settings
// skip it, the orphan search.
void check_references(RefscoutRun& run);

// Closes the reference file and deletes it unless it is to be kept, then
// closes or flushes the report, which must have been written completely.
void finish_run(RefscoutRun& run);
