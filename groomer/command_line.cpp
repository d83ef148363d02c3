/*
 * Fills the settings and pattern list from the arguments. read_command_line hands read_arguments
 * two callbacks that write into the same settings object: one applies an option letter, the other
 * appends a pattern.
 */
#include "groomer/command_line.h"

#include "common/integers.h"
#include "common/options.h"

namespace {

// A lone option character leaves arg[1] at the terminating zero, which falls to default and asks
// for usage.
ArgRead apply_option(const char* arg, GroomSettings& o) {
  const bool on = option_on(arg);
  switch (arg[1]) {
    case '-': return ArgRead::options_ended;
    case 'c': o.cute_quotes = on; break;
    case 'n': o.nbsp_to_space = on; break;
    case 'p': o.reset_at_paragraph = on; break;
    case 'd':
      o.has_debug_map = true;
      // The name is whatever follows the letter, so "-dmap" gives "map" and "-d-" gives "-"; the
      // on/off reading plays no part here.
      o.debug_map_name = arg[2] ? arg + 2 : default_debug_map_name;
      break;
    case 'k': o.keep_temps = on; break;
    case 'i': o.remove_indents = on; break;
    case 't': o.trim_trailing = on; break;
    case 'u': o.remove_empty_lines = on; break;
    case 'w': o.margin = parse_int_saturating(arg + 2); break;
    case 'x': o.fix_link_space = on; break;
    case 'f': o.dump_editor_junk = on; break;
    case 'e': o.squeeze_crlf = on; break;
    case 'y': o.date_stamp = on; break;
    default: return ArgRead::usage;
  }
  return ArgRead::taken;
}

}  // namespace

CommandLine<GroomSettings> read_command_line(const std::vector<std::string>& args) {
  CommandLine<GroomSettings> line;
  GroomSettings& o = line.settings;
  const auto read_option = [&o](const char* arg) { return apply_option(arg, o); };
  const auto read_name = [&o](const std::string& arg) {
    o.patterns.push_back(arg);
    return ArgRead::taken;
  };
  read_arguments(args, {false, read_option, read_name}, line);
  if (o.patterns.empty()) line.show_usage = true;
  return line;
}
