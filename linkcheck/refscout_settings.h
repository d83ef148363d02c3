// The settings of one refscout run, read from its command line.
#pragma once

#include <string>
#include <vector>

enum class CaseRule { Off, LowerOnly, UpperOnly };

// Complaints are padded to at most this many characters, whatever -a asks.
inline constexpr int max_indent = 1000;

struct RefscoutSettings {
  bool has_output_path = false;
  std::string output_path;
  std::string reference_path = "refscout~.txt";
  bool delete_reference = true;
  bool fail_http = false;
  bool fail_other = false;
  CaseRule case_rule = CaseRule::LowerOnly;
  bool unlinked_search = true;
  bool references_only = false;
  int indent = 25;  // -a, at most max_indent
  // -s[root]: the site rules for trees of folders (see site_rules.h); root
  // is the folder that references beginning with '/' start from, the
  // current folder when empty.
  bool site_rules = false;
  std::string site_root;
  std::vector<std::string> patterns;  // file patterns in command-line order
};
