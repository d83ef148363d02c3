// Names for rewriting files in place.
#pragma once

#include <string>

// The kit's temporary and backup extensions.
inline constexpr const char* temp_extension = ".Q~Z";
inline constexpr const char* backup_extension = ".b~k";

// The odometer of temporary names in the current folder: "AAAAAAA~.Q~Z",
// "AAAAAAB~.Q~Z", ... One counter serves a whole run, so a name once skipped
// is not tried again.
class TempNames {
 public:
  // The next free name, with the extension replaced when one is given (the
  // last one given stays). The file is created empty and exclusively, so
  // two runs in one folder never share a name. Throws "Ran out of temp
  // names!?" (status 1) when every name is taken, and the open failure when
  // the folder refuses new files.
  std::string take(const char* extension = nullptr);

 private:
  void advance();
  std::string name_ = "AAAAAAA~.Q~Z";
};

// The path without its extension (the last '.' of its file name and what
// follows) followed by ".b~k".
std::string backup_name_for(const std::string& path);
