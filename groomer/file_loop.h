// Grooming every file a pattern names.
#pragma once

#include <string>

#include "groomer/groom_run.h"

// Both passes over every file the pattern matches, in name order, except the
// kit's own backup and temporary files; "no %s" on the message stream when
// there is none. Each file is groomed under the lock of its folder: a second
// run that reaches a folder while another works in it says so and waits.
// Replaced files go in place in batches (replace_batch.h); finish_pending
// puts the last one in place at the end of the run.
void groom_pattern(GroomRun& run, const std::string& pattern);
