// qzwrap's usage text.
#pragma once

#include "groomer/groom_settings.h"

// Prints the usage text with the margin in force to standard output.
void print_usage(const GroomSettings& options);
