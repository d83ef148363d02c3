/*
 * Splits the shared long options from a tool's argument list, then answers the two that replace
 * the run with output.
 */
#include "common/long_options.h"

#include <cstdio>

#ifndef KIT_VERSION
#error "KIT_VERSION is set by the build"
#endif

LongOptions take_long_options(std::vector<std::string>& args, bool strict_allowed) {
  LongOptions found;
  std::vector<std::string> kept;
  kept.reserve(args.size());
  bool ended = false;
  for (std::string& arg : args) {
    // The "--" itself drops through to kept, so the tool's own reader still sees it and everything
    // after it.
    if (!ended && arg == "--") ended = true;
    if (!ended && arg == "--help") {
      found.help = true;
    } else if (!ended && arg == "--version") {
      found.version = true;
    } else if (!ended && strict_allowed && arg == "--strict") {
      found.strict = true;
    } else {
      // Moving leaves args with emptied strings, which is fine because the whole list is replaced
      // after the loop.
      kept.push_back(std::move(arg));
    }
  }
  args = std::move(kept);
  return found;
}

std::string version_line(const char* program) { return std::string(program) + " " + KIT_VERSION + "\n"; }

bool answer_help_or_version(const LongOptions& options, const char* program,
                            const std::function<void()>& print_usage) {
  if (options.version) {
    std::fputs(version_line(program).c_str(), stdout);
    return true;
  }
  if (options.help) {
    print_usage();
    return true;
  }
  return false;
}
