#include "groomer/file_loop.h"

#include "common/messages.h"
#include "common/patterns.h"
#include "common/platform.h"
#include "groomer/groom_file.h"
#include "groomer/replace_file.h"
#include "groomer/trim_pass.h"

void groom_pattern(GroomRun& run, const std::string& pattern) {
  bool groomed = false;
  for (const std::string& path : files_matching(pattern)) {
    if (is_kit_scratch_file(path)) continue;
    groomed = true;
    // One run at a time rewrites files in a folder: another run waits here
    // until this file, its backup and its temporary file are settled.
    FolderLock lock;
    if (lock.lock(path, false) == FolderLock::Result::busy) {
      warn("waiting for another qzwrap working in the folder of %s", path.c_str());
      lock.lock(path, true);
    }
    trim_file(run, path);
    groom_file(run, path);
  }
  if (!groomed) warn("no %s", pattern.c_str());
}
