// refscout's command line and usage text.
#pragma once

#include <string>
#include <vector>

#include "common/command_line.h"
#include "linkcheck/refscout_settings.h"

// Applies the arguments (without the program name), --strict included, from
// left to right; the first argument that asks for the usage text stops the
// reading.
CommandLine<RefscoutSettings> read_command_line(const std::vector<std::string>& args);

// The original usage text (-? and errors), line feeds included.
extern const char usage_text[];

// The text --help shows: every option.
extern const char help_text[];
