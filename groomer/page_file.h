// The page the file loop works on, from loading it to deciding what
// becomes of it.
#pragma once

#include <string>
#include <string_view>

#include "common/platform.h"

struct PageFile {
  std::string path;  // as the pattern named it
  // The file as it was when its bytes had been read: it is replaced only
  // while its name still holds that file, unchanged.
  FileState read_as;
  // The line end the page's lines are written with: its own convention
  // (line_end_of), noted when it is loaded.
  std::string_view line_end = "\r\n";
};
