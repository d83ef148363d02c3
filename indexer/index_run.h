// One tocmaker run: its settings and everything its stages open and gather.
// Every stage takes the run it works for; nothing outlives the run object,
// so runs in one process never see each other.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "common/files.h"
#include "common/platform.h"
#include "indexer/index_settings.h"
#include "indexer/listed_names.h"

// The anchor check (-n): the names the check file lists and the report
// lines not yet written to standard output.
struct AnchorCheck {
  bool loaded = false;
  MappedFile mapped;  // the check file's bytes, where they could be mapped
  ListedNames listed;
  std::string report;
  long long unlisted = 0;  // entries reported so far
};

// Index lines not yet handed to the index file, gathered into large writes.
struct IndexLines {
  static constexpr size_t capacity = size_t(1) << 16;
  std::unique_ptr<char[]> block;
  size_t used = 0;
};

// The two pages of the frames version (-h), opened at the first entry.
struct FramePages {
  bool opened = false;
  bool closed = false;
  FileHandle frame_page;
  FileHandle index_page;
};

// What the scan found, for the warning about a help file without topics
// and for --strict.
struct ScanSummary {
  bool help_file_opened = false;
  long long headings = 0;  // H1 to H3
  long long topics = 0;    // entries delivered
};

struct IndexRun {
  explicit IndexRun(IndexSettings run_settings) : settings(std::move(run_settings)) {}

  const IndexSettings settings;
  FileHandle index_file;
  IndexLines index_lines;
  AnchorCheck anchor_check;
  FramePages frame_pages;
  ScanSummary scan;
};
