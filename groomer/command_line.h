// Reading qzwrap's command line into its settings and file patterns.
#pragma once

#include <string>
#include <vector>

#include "common/command_line.h"
#include "groomer/groom_settings.h"

// Applies the options (the program name left out) in order. '?', an
// unknown option letter or no pattern at all ask for the usage text, with
// the settings as they stood at that argument. After "--" every argument is
// a pattern. The value of -w is read like strtol (leading white space,
// optional sign, digits up to the first non-digit, no digits give 0),
// saturating at the int range.
CommandLine<GroomSettings> read_command_line(const std::vector<std::string>& args);
