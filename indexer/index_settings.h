// What one tocmaker run is asked to do: filled from the command line, then
// only read.
#pragma once

#include <string>

struct IndexSettings {
  std::string help_file_name;   // first name argument, as typed
  std::string index_file_name;  // second name argument, as typed
  std::string check_file_name;  // -n
  bool has_check_file = false;
  bool any_anchor = false;           // -a
  bool underscore_exclusion = true;  // -d
  bool indent = true;                // -i
  bool old_indents = false;          // -o
  bool frames = false;               // -h
  bool readable = false;             // -r: topic texts from the headings' text
  std::string root = "vask";         // -h<root>
  std::string title = "Help";        // -t
  int percent = 35;                  // -p
};
