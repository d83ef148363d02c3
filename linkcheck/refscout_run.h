// One refscout run: everything its stages share, in one object that is
// handed to each of them. Nothing of a run lives anywhere else.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/files.h"
#include "common/platform.h"
#include "linkcheck/disk_lookup.h"
#include "linkcheck/ordered_work.h"
#include "linkcheck/reference_index.h"
#include "linkcheck/report_writer.h"
#include "linkcheck/refscout_settings.h"
#include "linkcheck/site_keys.h"
#include "linkcheck/site_paths.h"
#include "linkcheck/site_target.h"
#include "linkcheck/unlinked_candidates.h"

// Where the check pass stands in the reference file.
struct CheckPosition {
  std::string current_file;       // value of the last name: record
  std::string current_directory;  // value of the last cwd: record
  int current_line = 0;           // line number of the last record read
  std::ptrdiff_t record = -1;     // which name: record that is, counted from 0
  SiteDocument document;          // -s: current_file made absolute and normalized, with its base
};

// What the scan found of the orphan search's candidates in the pages it read,
// so that the search need not read them again.
struct ScanMentions {
  bool noted = false;                   // the scan searched its pages for the names
  UnlinkedCandidates candidates;        // listed when the scan began
  std::vector<std::string> paths;       // every scanned page, in the order of its file record
  std::vector<std::vector<int>> found;  // per page: the ids of the names its text holds
};

// The reference file: written by the scan, then read back from its top
// through the same stream, so that no other file can come under its name
// meanwhile.
struct ReferenceFile {
  std::string name;       // the settings' reference_path, or a name the run took for itself
  HeldFile hold;          // under a name of its own: held, so that other runs leave it
  FileHandle stream;      // open for writing and reading
  bool created = false;   // the run made the file (else it writes a device such as /dev/null)
  bool own_name = false;  // the run took the name: the file goes however the run ends

  ReferenceFile() = default;
  ReferenceFile(const ReferenceFile&) = delete;
  ReferenceFile& operator=(const ReferenceFile&) = delete;
  ~ReferenceFile() {
    stream.reset();
    if (own_name) std::remove(name.c_str());
  }
};

// Threads that read and take apart pages at once: one per processor, up to
// this many.
inline constexpr unsigned max_scan_workers = 8;

struct RefscoutRun {
  RefscoutSettings settings;
  ReportWriter report;      // complaints and orphans, to standard output or report_file
  FileHandle report_file;   // the -o file, when one is named
  ReferenceFile reference;  // written by the scan, read back by the checks
  CheckPosition position;   // the check pass's place in the reference file
  ReferenceIndex index;     // the reference file in memory, for the indexed phases
  DiskLookup disk;          // folder listings and answers about references, for the indexed phases
  // The threads of the scan, and how many pages each may read ahead.
  OrderedWork workers{std::min(processor_count(), max_scan_workers), 4 * std::size_t(max_scan_workers)};
  ScanMentions mentions;     // the orphan candidates met by the scan
  SiteFrame site;            // -s: the current folder and the site root
  PhysicalKeys site_keys;    // -s: the physical folders of the paths met
  SiteTargets site_targets;  // -s: the targets of the references resolved so far
  // -s: for each file that a reference reaches (by its physical key), the
  // first name: record
  // (counted from 0) whose references reach it; filled by the check pass.
  std::unordered_map<std::string, std::size_t> first_reach;
};
