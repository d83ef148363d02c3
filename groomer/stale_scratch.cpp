#include "groomer/stale_scratch.h"

#include "common/platform.h"
#include "common/tempnames.h"
#include "groomer/replace_file.h"

void sweep_stale_scratch(GroomRun& run, const std::string& folder) {
  if (!run.swept_folders.insert(file_key(folder + ".")).second) return;
  for (const std::string& name : platform_list_entries(folder))
    if (is_scratch_name(name)) platform_remove_unheld((folder + name).c_str(), scratch_quiet_seconds);
}
