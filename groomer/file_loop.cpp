#include "groomer/file_loop.h"

#include "common/failure.h"
#include "common/messages.h"
#include "common/patterns.h"
#include "groomer/carry_out.h"
#include "groomer/load_page.h"
#include "groomer/page_decision.h"
#include "groomer/replace_batch.h"
#include "groomer/replace_file.h"
#include "groomer/rewrite_page.h"
#include "groomer/trim_pass.h"

void groom_page(GroomRun& run, const std::string& path) {
  const GroomSettings& o = run.options;
  const bool trim_pass = !o.has_debug_map && o.trim_trailing;
  PageFile page;
  page.path = path;
  switch (load_page(run, page)) {
    case LoadResult::loaded: break;
    case LoadResult::cannot_open:
    case LoadResult::cannot_read:
      // A page that cannot be had whole ends the run where the trim pass
      // would read it, rather than being groomed without that pass.
      if (trim_pass) fail_quietly(exit_file_failed, "couldn't open %s for r.", path.c_str());
      put_pending_in_place(run);  // the pages before it are reported first
      warn("couldn't open %s", path.c_str());
      return;
    case LoadResult::symbolic_link:
      put_pending_in_place(run);
      warn("%s left as it is: a symbolic link (groom the file it names)", path.c_str());
      return;
    case LoadResult::hard_linked:
      put_pending_in_place(run);
      warn("%s left as it is: the file has other names (hard links)", path.c_str());
      return;
    case LoadResult::changed: leave_changed_page(run, path); return;
  }
  bool trimmed = false;
  if (trim_pass) {
    trimmed = trim_page_text(run.buffers, o.remove_empty_lines, page.line_end);
    // -k keeps the pass's result even though nothing changed.
    if (!trimmed && o.keep_temps) write_kept_temp(run, run.buffers.spare, path);
  }
  GroomState s;
  rewrite_page_text(run, s, page);
  carry_out(run, page, s, decide_page(o, trimmed, s));
  give_back_buffers(run, s);
}

void groom_pattern(GroomRun& run, const std::string& pattern) {
  bool groomed = false;
  for (const std::string& path : files_matching(pattern)) {
    if (is_kit_scratch_file(path)) continue;
    groomed = true;
    begin_page(run, path);
    try {
      groom_page(run, path);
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
