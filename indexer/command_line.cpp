/*
 * Turns tocmaker's arguments into an IndexSettings and prints the usage text. read_command_line
 * hands two callbacks to read_arguments, one for options and one for file names; both write
 * straight into the settings inside the result, so what was read before a stop is kept.
 * apply_option picks the field by the option's letter and leaves the title and the percent to
 * small helpers.
 */
#include "indexer/command_line.h"

#include <cstdio>
#include <string>

#include "common/integers.h"
#include "common/options.h"

void print_usage(const IndexSettings& settings, FILE* out) {
  std::fprintf(out,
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

// The title text: one enclosing pair of double quotes removed, '_' as blanks.
std::string title_from(const char* text) {
  std::string title = text;
  // A lone quote is both front and back; the size test below gives an empty title for it, where
  // size() - 2 would wrap round.
  if (!title.empty() && title.front() == '"' && title.back() == '"')
    title = title.size() >= 2 ? title.substr(1, title.size() - 2) : "";
  for (char& c : title)
    if (c == '_') c = ' ';
  return title;
}

// The left frame's percent: a leading decimal number as the C library reads
// it; values outside 10..90 give the default.
int percent_from(const char* text) {
  int value = parse_int_saturating(text);
  // The bounds themselves are kept: 10 and 90 stay, 9 and 91 both give 35.
  return (value < 10 || value > 90) ? 35 : value;
}

// Applies one option; false when its letter is unknown.
bool apply_option(const char* arg, IndexSettings& settings) {
  // Read only once a letter has matched, so it then points at the rest of the argument or at its
  // ending zero.
  const char* value = arg + 2;
  switch (arg[1]) {
    case 'a': settings.any_anchor = option_on(arg); return true;
    case 'd': settings.underscore_exclusion = option_on(arg); return true;
    case 'i': settings.indent = option_on(arg); return true;
    case 'o': settings.old_indents = option_on(arg); return true;
    case 'h':
      settings.frames = option_on(arg);
      // -hdoc makes the root "doc"; a bare -h keeps the root already set.
      if (settings.frames && *value) settings.root = value;
      return true;
    case 'n':
      settings.check_file_name = value;
      // Set apart from the name, so a bare -n counts as given, with an empty name.
      settings.has_check_file = true;
      return true;
    case 'p': settings.percent = percent_from(value); return true;
    case 't': settings.title = title_from(value); return true;
  }
  return false;
}

}  // namespace

CommandLine<IndexSettings> read_command_line(const std::vector<std::string>& args) {
  CommandLine<IndexSettings> line;
  IndexSettings& settings = line.settings;
  int names = 0;
  const auto read_option = [&](const char* arg) {
    return apply_option(arg, settings) ? ArgRead::taken : ArgRead::usage;
  };
  const auto read_name = [&](const std::string& arg) {
    if (names == 0)
      settings.help_file_name = arg;
    else if (names == 1)
      settings.index_file_name = arg;
    else
      return ArgRead::usage;
    ++names;
    return ArgRead::taken;
  };
  read_arguments(args, {true, read_option, read_name}, line);
  // Only raises the flag, so a request for the usage text that read_arguments left in the result
  // stands even with both names present.
  if (names < 2) line.show_usage = true;
  return line;
}
