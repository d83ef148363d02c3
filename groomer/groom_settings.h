// The run settings of qzwrap, filled from the command line before any file
// is touched.
#pragma once

#include <string>
#include <vector>

struct GroomSettings {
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
  // The file patterns, in command-line order.
  std::vector<std::string> patterns;
};

inline constexpr const char* default_debug_map_name = "bad~q~";
