#include "groomer/file_loop.h"

#include "common/messages.h"
#include "common/patterns.h"
#include "groomer/groom_file.h"
#include "groomer/replace_file.h"
#include "groomer/trim_pass.h"

void groom_pattern(GroomRun& run, const std::string& pattern) {
  bool groomed = false;
  for (const std::string& path : files_matching(pattern)) {
    if (is_kit_scratch_file(path)) continue;
    groomed = true;
    trim_file(run, path);
    groom_file(run, path);
  }
  if (!groomed) warn("no %s", pattern.c_str());
}
