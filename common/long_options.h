// The long options every console tool takes besides its own one-letter
// ones: --help and --version, which answer and end the run, and --strict
// where a tool offers it. They are taken out of the argument list before
// the tool reads it, so every other command line reads exactly as before.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct LongOptions {
  bool help = false;     // --help: the usage text on standard output, status 0
  bool version = false;  // --version: "<program> <version>" on standard output, status 0
  bool strict = false;   // --strict: a run that reported a problem ends with status 1
};

// Takes the long options out of args (the arguments after the program
// name). Only arguments before a lone "--" count; --strict only where
// strict_allowed, else it stays in args for the tool to read as before.
LongOptions take_long_options(std::vector<std::string>& args, bool strict_allowed);

// Answers --version (first) or --help on standard output; print_usage
// writes the tool's usage text there. True when one was answered: the run
// then ends with status 0.
bool answer_help_or_version(const LongOptions& options, const char* program,
                            const std::function<void()>& print_usage);

// The one line --version prints, "<program> <version>" and a line feed.
std::string version_line(const char* program);
