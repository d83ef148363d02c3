// The settings of one refscout run, read from its command line.
#pragma once

#include <string>
#include <vector>

enum class CaseRule { Off, LowerOnly, UpperOnly };

// The form of the report (report_writer.h).
enum class ReportFormat { plain, gnu, json };

// Complaints are padded to at most this many characters, whatever -a asks.
inline constexpr int max_indent = 1000;

struct RefscoutSettings {
  bool has_output_path = false;
  std::string output_path;
  // -i names the reference file; without it a run that keeps the file
  // (-d-) keeps it as refscout~.txt, and one that deletes it takes a name
  // of its own (output_files.h).
  bool has_reference_path = false;
  std::string reference_path = "refscout~.txt";
  bool delete_reference = true;
  bool fail_http = false;
  bool fail_other = false;
  CaseRule case_rule = CaseRule::LowerOnly;
  bool unlinked_search = true;
  bool references_only = false;
  int indent = 25;  // -a, at most max_indent
  // -s[root]: the site rules for trees of folders (site_checks.h,
  // html_scan.h); root is the folder that references beginning with '/'
  // start from, the current folder when empty.
  bool site_rules = false;
  std::string site_root;
  // --entry=PAGE: pages that no page links by design, which the orphan
  // search under -s does not list.
  std::vector<std::string> entry_pages;
  ReportFormat report_format = ReportFormat::plain;  // --format=
  std::vector<std::string> patterns;                 // file patterns in command-line order
};
