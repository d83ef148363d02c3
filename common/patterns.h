// Walking every ordinary file that a file pattern names.
#pragma once

// Called with a pattern, starts a new search and gives its first match;
// called with nullptr, gives the next match of the current search. Gives
// nullptr when no (further) file matches. A result is the pattern's folder
// part as typed followed by the stored file name; it lives until the next
// call. The pattern's last component may hold '*' and '?'; letters match
// with ASCII case ignored; only regular, non-hidden files are returned, in
// case-blind name order.
const char* next_match(const char* pattern);
