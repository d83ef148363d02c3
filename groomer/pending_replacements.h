// Replacements written to their temporary files and waiting to be put in
// place together: what the run holds between grooming a file and renaming
// its new content over it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/platform.h"
#include "common/tempnames.h"

struct PendingReplacement {
  std::string path;      // the page, as the pattern named it
  FileState read_as;     // the page as it was read (page_file.h)
  std::string temp;      // its new content, complete
  HeldFile hold;         // the temporary file, held until it is renamed or removed
  FileHandle file;       // the temporary file, open until the batch is flushed
  bool trimmed = false;  // say "Removed trailing spaces..." when it is in place
  bool updated = false;  // then say "Updated ..."
};

// The pages of one folder groomed since the last batch went in place, in the
// order they were groomed. Their content is on the disk in temporary files,
// never in memory.
struct PendingReplacements {
  std::vector<PendingReplacement> files;
  std::size_t bytes = 0;
  std::string folder;          // the folder part of the pages' paths
  std::set<std::string> keys;  // the pages' file_key
  // The odometer as it stood just after the batch's first temporary file:
  // once the batch is in place its names are free again, and the next name
  // taken is the one a run without batches would take.
  std::optional<TempNames> names_after_first;
  // The lock of the folder, held from the batch's first page until the
  // page after the batch went in place (or the end of the run).
  std::unique_ptr<FolderLock> lock;
};

// A batch goes in place when it holds this many pages or bytes.
inline constexpr std::size_t batch_max_files = 256;
inline constexpr std::size_t batch_max_bytes = std::size_t{64} << 20;
