// qzwrap's usage text and its --help.
#pragma once

#include "groomer/groom_settings.h"

// Prints the usage text with the margin in force to standard output (the
// answer to '?', an unknown option or no pattern).
void print_usage(const GroomSettings& options);

// Prints the answer to --help to standard output: what qzwrap does and
// every option it takes, with the defaults.
void print_help();
