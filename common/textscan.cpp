/*
 * Blank skipping and a plain case-blind search over zero-terminated text, both stopping at the
 * terminator.
 */
#include "common/textscan.h"

bool skip_blanks(const char** cursor) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(*cursor);
  while (*p >= 1 && *p <= 32 && *p != '\n') ++p;
  *cursor = reinterpret_cast<const char*>(p);
  return *p == '\n' || *p == '\0';
}

const char* find_text_nocase(const char* text, const char* needle) {
  if (!needle || !*needle || !text) return nullptr;
  const char first = ascii_lower(*needle);
  for (const char* start = text; *start; ++start) {
    if (ascii_lower(*start) != first) continue;
    const char* t = start + 1;
    const char* n = needle + 1;
    while (*n && *t && ascii_lower(*t) == ascii_lower(*n)) ++t, ++n;
    if (!*n) return start;
    // The text ran out inside a partial match, and later starts have even fewer characters left,
    // so none can match.
    if (!*t) return nullptr;
  }
  return nullptr;
}
