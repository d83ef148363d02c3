// The one argument loop of the console tools. A tool gives the loop a
// reader for its options and one for its names; the loop takes the long
// options out first (common/long_options.h), then reads the rest left to
// right by the convention of common/options.h and stops at the first
// argument that asks for the usage text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/long_options.h"

// What a command line asks for beside the settings: --help, --version and
// --strict, and whether the usage text is wanted.
struct CommandLineRequest {
  LongOptions long_options;
  bool show_usage = false;
};

// What a tool's read_command_line gives: a run with these settings, or the
// usage text (show_usage) with the settings as they stood where the reading
// stopped. --help and --version come before either.
template <class Settings>
struct CommandLine : CommandLineRequest {
  Settings settings;
};

// What a tool's reader makes of one argument.
enum class ArgRead {
  taken,
  usage,          // the usage text is wanted: the reading stops
  options_ended,  // every later argument is a name, whatever it holds
};

struct ArgReaders {
  bool strict_allowed = false;                           // --strict is the tool's
  std::function<ArgRead(const char* option)> option;     // option[1] is its letter
  std::function<ArgRead(const std::string& name)> name;  // a file name or pattern
};

// Reads the arguments (the program name left out) into `line` through the
// tool's readers.
void read_arguments(std::vector<std::string> args, const ArgReaders& readers, CommandLineRequest& line);

// The arguments after the program name.
std::vector<std::string> program_arguments(int argc, const char* const* argv);
