// The run settings of qzwrap, filled from the command line before any file
// is touched.
#pragma once

#include <string>
#include <vector>

struct GroomOptions {
  int margin = 70;                 // -w  wrap margin in characters
  bool cute_quotes = true;         // -c  curly quote entities (and &nbsp; with -n)
  bool nbsp_to_space = true;       // -n  "&nbsp;" in text becomes a blank
  bool reset_at_paragraph = true;  // -p  paragraph tags close an open quote
  bool has_debug_map = false;      // -d  quote map requested
  std::string debug_map_name;      //     its name ("bad~q~" without one)
  bool keep_temps = false;         // -k  keep the temporary file of an idle pass
  bool remove_indents = true;      // -i  blanks at line starts go
  bool trim_trailing = true;       // -t  run the trim pass
  bool remove_empty_lines = true;  // -u  the trim pass drops blank lines
  bool fix_link_space = true;      // -x  move a blank after a link tag in front of it
  bool dump_editor_junk = true;    // -f  drop the editor's comment image
  bool squeeze_crlf = false;       // -e  drop blank lines after the first paragraph tag
  bool date_stamp = true;          // -y  fill in the date/time marker
};

inline constexpr const char* default_debug_map_name = "bad~q~";

// Reads the whole command line: applies the options in order and gives the
// file patterns in command-line order. Prints the usage text and ends the
// program with status 17 for '?', an unknown option letter or no pattern.
std::vector<std::string> parse_command_line(int argc, char** argv, GroomOptions& options);

// The value of -w: leading blanks skipped, optional sign, digits up to the
// first non-digit; no digits give 0. Saturates at the int range.
int read_margin(const char* text);

// Prints the usage text with the margin in force to standard output.
void print_usage(const GroomOptions& options);
