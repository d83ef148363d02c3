// Reading qzwrap's command line into its settings and file patterns.
#pragma once

#include <string>
#include <vector>

#include "groomer/groom_options.h"

struct CommandLine {
  // '?', an unknown option letter or no pattern at all: the usage text is
  // wanted, with the options as they stood at that argument.
  bool show_usage = false;
  std::vector<std::string> patterns;  // in command-line order
};

// Applies the options in order. Reading stops at the first argument that asks
// for the usage text. The value of -w is read like strtol (leading white
// space, optional sign, digits up to the first non-digit, no digits give 0),
// saturating at the int range.
CommandLine parse_command_line(int argc, char** argv, GroomOptions& options);
