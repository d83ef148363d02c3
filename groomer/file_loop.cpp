#include "common/messages.h"
#include "common/patterns.h"
#include "groomer/groom_file.h"
#include "groomer/replace_file.h"

void groom_pattern(GroomRun& run, const std::string& pattern) {
  bool groomed = false;
  for (const char* match = next_match(pattern.c_str()); match; match = next_match(nullptr)) {
    const std::string path = match;
    if (is_kit_scratch_file(path)) continue;
    groomed = true;
    trim_file(run, path);
    groom_file(run, path);
  }
  if (!groomed) complain(0, "no %s", pattern.c_str());
}
