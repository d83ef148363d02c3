// Grooming every file a pattern names.
#pragma once

#include <string>

#include "groomer/groom_run.h"

// Both passes over every file the pattern matches, in name order, except the
// kit's own backup and temporary files; "no %s" on the message stream when
// there is none.
void groom_pattern(GroomRun& run, const std::string& pattern);
