// One index entry, as the heading scanner hands it to the output stages.
#pragma once

// The anchor name with '_' turned into blanks, and its heading level (1 to
// 3, or 4 outside every heading). The text lives only as long as the call
// that receives it.
struct IndexEntry {
  const char* text;
  int level;
};
