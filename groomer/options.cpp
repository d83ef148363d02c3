/*
 * Turns the argument list into settings and a list of file patterns. Options and patterns may be
 * mixed, and a later option overrides an earlier one of the same letter. An unknown letter or a
 * list without patterns ends the process through the usage text.
 */
#include <climits>
#include <cstdlib>

#include "common/messages.h"
#include "common/options.h"
#include "groomer/groom_options.h"

namespace {

[[noreturn]] void usage_and_exit(const GroomOptions& options) {
  print_usage(options);
  std::exit(exit_usage);
}

}  // namespace

// Reading stops at the first byte that is no digit, so "72x" gives 72 and an empty text gives 0.
int read_margin(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // Holding the value one above INT_MAX keeps the next multiplication from overflowing, however
    // many digits follow. A huge positive number ends as INT_MAX, a huge negative one as INT_MIN.
    if (value > INT_MAX) value = INT_MAX + 1LL;  // saturate
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

std::vector<std::string> parse_command_line(int argc, char** argv, GroomOptions& o) {
  ArgReader reader;
  std::vector<std::string> patterns;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (options_ended) {
      patterns.push_back(arg);
      continue;
    }
    switch (read_argument(reader, arg)) {
      case ArgKind::usage:
        usage_and_exit(o);
      case ArgKind::ignored:
        continue;
      case ArgKind::name:
        patterns.push_back(arg);
        continue;
      case ArgKind::option:
        break;
    }
    const bool on = option_on(arg);
    switch (arg[1]) {
      case '-':
        // From here on each argument is a pattern, even one that starts with a dash.
        options_ended = true;
        reader.question_shows_usage = false;
        break;
      case 'c': o.cute_quotes = on; break;
      case 'n': o.nbsp_to_space = on; break;
      case 'p': o.reset_at_paragraph = on; break;
      case 'd':
        o.has_debug_map = true;
        // "-dmap.txt" names the map map.txt; a bare "-d" takes the default name.
        o.debug_map_name = arg[2] ? arg + 2 : default_debug_map_name;
        break;
      case 'k': o.keep_temps = on; break;
      case 'i': o.remove_indents = on; break;
      case 't': o.trim_trailing = on; break;
      case 'u': o.remove_empty_lines = on; break;
      case 'w': o.margin = read_margin(arg + 2); break;
      case 'x': o.fix_link_space = on; break;
      case 'f': o.dump_editor_junk = on; break;
      case 'e': o.squeeze_crlf = on; break;
      case 'y': o.date_stamp = on; break;
      default:
        usage_and_exit(o);
    }
  }
  if (patterns.empty()) usage_and_exit(o);
  return patterns;
}
