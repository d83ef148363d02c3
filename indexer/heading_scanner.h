// The one-pass heading scanner: finds every named anchor inside an H1 to H3
// heading (or anywhere, with -a) and delivers it as an index entry to the
// index file, the frames pages (-h) and the anchor check (-n). A heading
// without an <a name> is named by its id attribute, or by the id of an <a>
// inside it, the same way: that entry comes when the heading ends.
#pragma once

#include <cstddef>

#include "indexer/index_run.h"

// Opens the help file, writes the index header and delivers every entry in
// document order. A help file that cannot be opened is reported and gives
// nothing.
void scan_help_file(IndexRun& run);

// What a finished tag does. Exposed for tests.
enum class TagKind {
  anchor,
  heading1, heading2, heading3,
  heading1_end, heading2_end, heading3_end,
  paragraph, paragraph_end, line_break,
  other,
};
// The kind of a finished tag of `length` bytes, from its '<' to its '>'.
TagKind classify_tag(const char* tag, size_t length);
