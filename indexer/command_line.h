// tocmaker's command line.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "indexer/index_settings.h"

// Reads the arguments (without the program name) left to right, --strict
// included. A '?', an unknown option, a third name or fewer than two names
// ask for the usage text (then with the root and percent in force where the
// reading stopped).
CommandLine<IndexSettings> read_command_line(const std::vector<std::string>& args);

// The usage text, with the root and percent in force (on standard error
// when the command line asks for it, on standard output for --help).
void print_usage(const IndexSettings& settings, FILE* out);
