// The rewrite pass over one file and what becomes of the file: replaced
// (with its backup), left alone, or kept for inspection when the run stops.
#pragma once

#include <string>

#include "groomer/groom_run.h"

// Runs the rewrite pass over the file (the trim pass's result when it
// changed something) and replaces the file when either pass changed it,
// saying so on standard output. A file that cannot be read is reported
// ("couldn't open %s") and skipped. Unbalanced quotes with -p-, a limit of
// the scanner, and a temporary file or move that fails end the run with
// status 1; the trim result is put in place first and the output so far is
// left in a temporary file.
void groom_file(GroomRun& run, const std::string& path);
