#include "groomer/command_line.h"

#include "common/integers.h"
#include "common/options.h"

CommandLine parse_command_line(int argc, char** argv, GroomOptions& o) {
  ArgReader reader;
  CommandLine line;
  auto usage = [&line] {
    line.show_usage = true;
    return line;
  };
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (options_ended) {
      line.patterns.push_back(arg);
      continue;
    }
    switch (read_argument(reader, arg)) {
      case ArgKind::usage: return usage();
      case ArgKind::ignored: continue;
      case ArgKind::name: line.patterns.push_back(arg); continue;
      case ArgKind::option: break;
    }
    const bool on = option_on(arg);
    switch (arg[1]) {
      case '-':
        options_ended = true;
        reader.question_shows_usage = false;
        break;
      case 'c': o.cute_quotes = on; break;
      case 'n': o.nbsp_to_space = on; break;
      case 'p': o.reset_at_paragraph = on; break;
      case 'd':
        o.has_debug_map = true;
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
      default: return usage();
    }
  }
  if (line.patterns.empty()) return usage();
  return line;
}
