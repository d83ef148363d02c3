// Walking every ordinary file that a file pattern names.
#pragma once

#include <string>
#include <vector>

// The files a pattern matches, in case-blind name order. Each is the
// pattern's folder part as typed followed by the stored file name. The
// pattern's last component may hold '*' and '?'; letters match with ASCII
// case ignored; only regular, non-hidden files are given. The folder is
// listed once, when this is called.
std::vector<std::string> files_matching(const std::string& pattern);
