#include "groomer/file_loop.h"

#include "common/messages.h"
#include "common/patterns.h"
#include "groomer/groom_file.h"
#include "groomer/replace_batch.h"
#include "groomer/replace_file.h"
#include "groomer/trim_pass.h"

void groom_pattern(GroomRun& run, const std::string& pattern) {
  bool groomed = false;
  for (const std::string& path : files_matching(pattern)) {
    if (is_kit_scratch_file(path)) continue;
    groomed = true;
    begin_page(run, path);
    try {
      trim_file(run, path);
      groom_file(run, path);
    } catch (...) {
      // The pages groomed before this one go in place and are reported, as
      // they would have been before it was touched.
      put_pending_in_place(run);
      throw;
    }
  }
  if (!groomed) {
    put_pending_in_place(run);
    warn("no %s", pattern.c_str());
  }
}
