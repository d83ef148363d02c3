// One index entry, as the heading scanner hands it to the output stages.
#pragma once

// The topic text and its heading level (1 to 3, or 4 outside every
// heading). The text is the anchor name with '_' turned into blanks, or
// with -r the heading's text as a reader sees it. `anchor` is the anchor
// the topic goes to when the text does not lead back to it (blanks turned
// into underscores), else null. The texts live only as long as the call
// that receives them.
struct IndexEntry {
  const char* text;
  int level;
  const char* anchor = nullptr;
};
