/*
 * Removes leftover temporary files from a folder when the run first comes to it.
 */
#include "groomer/stale_scratch.h"

#include "common/leftovers.h"
#include "common/tempnames.h"
#include "groomer/replace_file.h"

void sweep_stale_scratch(GroomRun& run, const std::string& folder) {
  // The dot gives "" and "./" one key, the current folder's full path.
  if (!run.swept_folders.insert(file_key(folder + ".")).second) return;
  remove_leftover_scratch(folder, temp_extension);
}
