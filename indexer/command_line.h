// tocmaker's command line.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "indexer/index_settings.h"

// What the arguments ask for: a run with these settings, or the usage text
// (then with the root and percent in force where the reading stopped).
struct CommandLine {
  IndexSettings settings;
  bool show_usage = false;
};

// Reads the arguments left to right. A '?', an unknown option, a third name
// or fewer than two names stop the reading and ask for the usage text.
CommandLine read_command_line(int argc, const char* const* argv);

// The same for arguments without the program name.
CommandLine read_command_line(const std::vector<std::string>& args);

// The usage text, with the root and percent in force (on standard error
// when the command line asks for it, on standard output for --help).
void print_usage(const IndexSettings& settings, FILE* out);
