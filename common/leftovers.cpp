/*
 * Picks the scratch names out of a folder's entries and leaves the held-and-quiet test to
 * platform_remove_unheld.
 */
#include "common/leftovers.h"

#include "common/platform.h"
#include "common/tempnames.h"

void remove_leftover_scratch(const std::string& folder, std::string_view extension) {
  for (const std::string& name : platform_list_entries(folder))
    if (is_scratch_name(name, extension))
      platform_remove_unheld((folder + name).c_str(), scratch_quiet_seconds);
}
