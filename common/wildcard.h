// Matching file names against the wildcards of a file pattern.
#pragma once

// True when a file name matches a pattern of '*' (any run of characters)
// and '?' (any one character), with ASCII case ignored.
bool wildcard_match(const char* pattern, const char* name);
