// The one-pass heading scanner: finds every named anchor inside an H1 to H3
// heading (or anywhere, with -a) and delivers it as an index entry to the
// index file, the frames pages (-h) and the anchor check (-n). A heading
// without an <a name> is named by its id attribute, or by the id of an <a>
// inside it, the same way: that entry comes when the heading ends. With -r
// the topics are the headings, named as a reader sees them
// (indexer/readable_scan.h).
#pragma once

#include <cstddef>

#include "indexer/index_run.h"
#include "indexer/tag_kind.h"

// Opens the help file, writes the index header and delivers every entry in
// document order; a help file that has headings but gives no topic is
// reported in one line. A help file that cannot be opened is reported and
// gives nothing. What the scan found is left in run.scan.
void scan_help_file(IndexRun& run);
