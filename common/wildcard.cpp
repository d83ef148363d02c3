/*
 * Matches without recursion by going back to the latest star alone.
 */
#include "common/wildcard.h"

#include "common/ascii.h"

bool wildcard_match(const char* pattern, const char* name) {
  const char* star = nullptr;    // last '*' seen in the pattern
  const char* resume = nullptr;  // where in the name that '*' resumes
  while (*name) {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern && (*pattern == '?' || ascii_lower(*pattern) == ascii_lower(*name))) {
      ++pattern;
      ++name;
    } else if (star) {
      // Let the star take one more character: "*ab" on "aab" fails at the second 'a', then matches
      // from there.
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}
