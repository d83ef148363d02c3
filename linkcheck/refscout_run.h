// One refscout run: everything its stages share, in one object that is
// handed to each of them. Nothing of a run lives anywhere else.
#pragma once

#include <cstdio>
#include <string>

#include "common/files.h"
#include "linkcheck/disk_lookup.h"
#include "linkcheck/reference_index.h"
#include "linkcheck/run_settings.h"

// Where the check pass stands in the reference file.
struct CheckPosition {
  std::string current_file;       // value of the last name: record
  std::string current_directory;  // value of the last cwd: record
  int current_line = 0;           // line number of the last record read
};

struct RefscoutRun {
  RunSettings settings;
  FILE* report = stdout;     // where complaints and orphans go: standard output or report_file
  FileHandle report_file;    // the -o file, when one is named
  FileHandle reference_out;  // the reference file while the scan writes it
  FileHandle reference_in;   // the reference file read back, top to bottom
  CheckPosition position;    // the check pass's place in the reference file
  ReferenceIndex index;      // the reference file in memory, for the indexed phases
  DiskLookup disk;           // folder listings and answers about references, for the indexed phases
  // Complaints and orphans written so far (for --strict); a count kept as
  // the report is written, by stages that otherwise only read the run.
  mutable long long problems = 0;
};
