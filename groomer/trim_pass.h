// The trim pass: trailing white space and (with -u) blank lines go, line by
// line.
#pragma once

#include <string>

#include "groomer/groom_run.h"

// Loads the file and trims it in memory. A result that differs is held in
// the run (run.trimmed, with the result in run.source for the rewrite pass)
// and put in place by groom_file, either alone or already rewritten. With -k
// an unchanged result is written to a temporary file that stays. A file that
// cannot be opened ends the run ("couldn't open %s for r.", status 3).
void trim_file(GroomRun& run, const std::string& path);
