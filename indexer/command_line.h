// tocmaker's command line.
#pragma once

#include "indexer/index_run.h"

// Reads the arguments into the settings. Prints the usage text and ends the
// process with status 17 when the arguments call for it.
void read_command_line(int argc, char** argv, IndexSettings& settings);

// The usage text, with the root and percent in force, on standard error.
void print_usage(const IndexSettings& settings);
