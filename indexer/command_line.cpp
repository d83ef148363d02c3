#include "indexer/command_line.h"

#include <cstdlib>

#include "common/messages.h"
#include "common/options.h"

void print_usage(const IndexSettings& settings) {
  std::fprintf(stderr,
      "tocmaker in_file out_file\n"
      "Tries to make an adorable list of the H1,H2,H3 referenced targets like <H1><a\n"
      "name=\"Main Screen\">. Note that it translates _ to space, and *indents* the\n"
      "list as per H2, H3.\n"
      "-a      Use *any* anchor.\n"
      "-i-     Don't indent index items (i.e. indicating H level).\n"
      "-nfile  Check that anchors are present in the file; emit errors to stdout\n"
      "        (case sensitive!).\n"
      "-h[%s] Produce browser/frame version of the help; [default] root; the program\n"
      "        might produce two files \"vaskfrm.htm\" and \"vaskidx.htm\", i.e. with the\n"
      "        supplied root. \"vaskfrm\" is the help file.\n"
      "-t\"Help\" Provide a title for -h. BLRs converted to spaces, and/or quote.\n"
      "-p%d Set the percent of the left frame for the frame version.\n"
      "-d- *Don't* exclude from indexes links beginning with \"_\" BLR.\n"
      "-o      do old \"&nbsp;\" indents; else modern \"div em\".\n",
      settings.root.c_str(), settings.percent);
}

namespace {

[[noreturn]] void usage_exit(const IndexSettings& settings) {
  print_usage(settings);
  std::exit(exit_usage);
}

// The title text: one enclosing pair of double quotes removed, '_' as blanks.
std::string title_from(const char* text) {
  std::string title = text;
  if (!title.empty() && title.front() == '"' && title.back() == '"')
    title = title.size() >= 2 ? title.substr(1, title.size() - 2) : "";
  for (char& c : title)
    if (c == '_') c = ' ';
  return title;
}

// The left frame's percent: a leading decimal number as the C library reads
// it; values outside 10..90 give the default.
int percent_from(const char* text) {
  long value = std::strtol(text, nullptr, 10);
  return (value < 10 || value > 90) ? 35 : int(value);
}

}  // namespace

void read_command_line(int argc, char** argv, IndexSettings& settings) {
  ArgReader reader;
  int names = 0;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    switch (read_argument(reader, arg)) {
      case ArgKind::usage:
        usage_exit(settings);
      case ArgKind::ignored:
        continue;
      case ArgKind::name:
        if (names == 0) settings.help_file_name = arg;
        else if (names == 1) settings.index_file_name = arg;
        else usage_exit(settings);
        ++names;
        continue;
      case ArgKind::option:
        break;
    }
    const char* value = arg + 2;
    switch (arg[1]) {
      case 'a': settings.any_anchor = option_on(arg); break;
      case 'd': settings.underscore_exclusion = option_on(arg); break;
      case 'i': settings.indent = option_on(arg); break;
      case 'o': settings.old_indents = option_on(arg); break;
      case 'h':
        settings.frames = option_on(arg);
        if (settings.frames && *value) settings.root = value;
        break;
      case 'n':
        settings.check_file_name = value;
        settings.has_check_file = true;
        break;
      case 'p': settings.percent = percent_from(value); break;
      case 't': settings.title = title_from(value); break;
      default: usage_exit(settings);
    }
  }
  if (names < 2) usage_exit(settings);
}
