// The check phase: every ref: and image: line of the reference file.
#pragma once

#include "linkcheck/refscout_run.h"

// Reads the reference file once through run.reference.stream into run.index
// and checks every reference against it, asking run.disk about the disk.
void check_pass(RefscoutRun& run);
