// Names for rewriting files in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/files.h"

class HeldFile;

// The kit's temporary and backup extensions.
inline constexpr const char* temp_extension = ".Q~Z";
inline constexpr const char* backup_extension = ".b~k";

// The kit's scratch form: seven capital letters counted like an odometer, a
// '~' and an extension. scratch_name gives the n-th name ("AAAAAAA~.Q~Z" for
// 0, "AAAAAAB~.Q~Z" for 1, ...); there are scratch_name_count of them.
inline constexpr std::uint64_t scratch_name_count = 8031810176;  // 26 to the 7th
std::string scratch_name(std::uint64_t n, std::string_view extension = temp_extension);

// True for a file name of the scratch form with the extension.
bool is_scratch_name(std::string_view name, std::string_view extension = temp_extension);

// The odometer of temporary names in the current folder: "AAAAAAA~.Q~Z",
// "AAAAAAB~.Q~Z", ... One counter serves a whole run, so a name once skipped
// is not tried again.
class TempNames {
 public:
  // The next free name, with the extension replaced when one is given (the
  // last one given stays). The file is created empty and exclusively, so
  // two runs in one folder never share a name; with a hold, the process
  // holds it (HeldFile) until the hold goes. Throws "Ran out of temp
  // names!?" (status 1) when every name is taken, and the open failure when
  // the folder refuses new files.
  std::string take(const char* extension = nullptr, HeldFile* hold = nullptr);

 private:
  std::uint64_t next_ = 0;
  std::string extension_ = temp_extension;
};

// The path without its extension (the last '.' of its file name and what
// follows) followed by ".b~k".
std::string backup_name_for(const std::string& path);
