// Handing one index entry to every output stage, in the order the help
// index's readers rely on.
#pragma once

#include "indexer/anchor_check.h"
#include "indexer/frames.h"
#include "indexer/index_entry.h"
#include "indexer/index_file.h"
#include "indexer/index_run.h"

// The frames version (-h) first, then the index file, then the anchor check
// (-n); counts the entry as a topic of the scan. Inline: the scan calls it
// for every topic.
inline void deliver_entry(IndexRun& run, const IndexEntry& entry) {
  if (run.settings.frames) frames_entry(run, entry);
  write_entry(run, entry);
  if (run.anchor_check.loaded) check_entry(run, entry);
  ++run.scan.topics;
}
