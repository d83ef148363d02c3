/*
 * Two passes over a tool's arguments: the long options come out first, then one loop classifies
 * each remaining argument and hands it to the tool's option or name reader.
 */
#include "common/command_line.h"

#include "common/options.h"

void read_arguments(std::vector<std::string> args, const ArgReaders& readers, CommandLineRequest& line) {
  line.long_options = take_long_options(args, readers.strict_allowed);
  ArgReader reader;
  bool options_ended = false;
  for (const std::string& arg : args) {
    ArgRead read = ArgRead::taken;
    if (options_ended) {
      // read_argument is skipped here, so even an argument holding '?' counts as a name.
      read = readers.name(arg);
    } else {
      switch (read_argument(reader, arg.c_str())) {
        case ArgKind::usage: read = ArgRead::usage; break;
        case ArgKind::ignored: break;
        case ArgKind::name: read = readers.name(arg); break;
        case ArgKind::option: read = readers.option(arg.c_str()); break;
      }
    }
    if (read == ArgRead::usage) {
      line.show_usage = true;
      return;
    }
    if (read == ArgRead::options_ended) options_ended = true;
  }
}

std::vector<std::string> program_arguments(int argc, const char* const* argv) {
  // With argc 0 there is no name to skip, so the range stays empty.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}
