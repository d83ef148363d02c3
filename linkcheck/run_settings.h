// The settings of one refscout run and the state the phases share.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

enum class CaseRule { Off, LowerOnly, UpperOnly };

struct RunSettings {
  bool has_output_path = false;
  std::string output_path;
  std::string reference_path = "refscout~.txt";
  bool delete_reference = true;
  bool fail_http = false;
  bool fail_other = false;
  CaseRule case_rule = CaseRule::LowerOnly;
  bool unlinked_search = true;
  bool references_only = false;
  int indent = 25;
  std::vector<std::string> patterns;  // file patterns in command-line order
};

// Everything one run keeps, in one place.
struct RunState {
  RunSettings settings;
  FILE* output = nullptr;           // standard output or the -o file
  FILE* reference_out = nullptr;    // the reference file while scanning
  FILE* sequential = nullptr;       // read handle walked top to bottom
  FILE* lookup = nullptr;           // read handle rewound for every lookup
};

extern RunState run;

// What reading the command line asks for.
enum class SettingsResult { run, usage };

// Applies the arguments (without the program name) to `settings` from left
// to right; stops at the first argument that asks for the usage text.
SettingsResult read_settings(RunSettings& settings, const std::vector<std::string>& args);

// The usage text, line feeds included.
extern const char* const usage_text;
