// Byte-text helpers: blanks and case-blind search.
#pragma once

#include "common/ascii.h"

// Moves the cursor over every byte from 1 to 32 except the line feed. Gives
// true when it then stands on a line feed or the end of the text.
bool skip_blanks(const char** cursor);
inline bool skip_blanks(char** cursor) {
  const char* c = *cursor;
  bool blank = skip_blanks(&c);
  *cursor = const_cast<char*>(c);
  return blank;
}

// The first place in text where needle occurs with ASCII case ignored, or
// nullptr when the needle is empty or absent.
const char* find_text_nocase(const char* text, const char* needle);
inline char* find_text_nocase(char* text, const char* needle) {
  return const_cast<char*>(find_text_nocase(static_cast<const char*>(text), needle));
}
