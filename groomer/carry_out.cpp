#include "groomer/carry_out.h"

#include <cstdio>

#include "common/failure.h"
#include "common/messages.h"
#include "common/platform.h"
#include "groomer/markers.h"
#include "groomer/replace_batch.h"

namespace {

// Writes the rewrite output to a new temporary file that stays, and gives
// its name.
std::string keep_output(GroomRun& run, const GroomState& s) {
  return write_kept_temp(run, rewrite_output(s), s.path);
}

[[noreturn]] void stop_for_inspection(GroomRun& run, const GroomState& s) {
  const std::string temp = keep_output(run, s);
  if (s.stop == RewriteStop::entity_too_long)
    fail(exit_fatal, "extremely long &character; in %s\n(check %s)", s.path.c_str(), temp.c_str());
  fail(exit_fatal, "very lengthy %.*s", static_cast<int>(datetime_marker.size()), datetime_marker.data());
}

// Unbalanced quotes with -p-: the output (with -d, under the map's name)
// stays, and the run ends.
[[noreturn]] void stop_for_quotes(GroomRun& run, const GroomState& s) {
  const GroomSettings& o = run.options;
  const std::string temp = keep_output(run, s);
  if (o.has_debug_map) {
    const char* map = o.debug_map_name.c_str();
    std::remove(map);
    platform_move_file(temp.c_str(), map);
    fail(exit_fatal, "unbalanced quotes in %s (see %s)", s.path.c_str(), map);
  }
  fail(exit_fatal, "unbalanced quotes in %s (try -d option)", s.path.c_str());
}

}  // namespace

void carry_out(GroomRun& run, const PageFile& page, const GroomState& s, const PageDecision& decision) {
  if (decision.new_content)
    stage_replacement(run, page, *decision.new_content, decision.report_trim, decision.report_update);
  switch (decision.fate) {
    case PageFate::stopped: stop_for_inspection(run, s);
    case PageFate::quote_error: stop_for_quotes(run, s);
    case PageFate::rewritten: return;
    case PageFate::trimmed:
    case PageFate::map_only:  // the output carries the quote map; the page stays
    case PageFate::untouched: break;
  }
  if (run.options.keep_temps) keep_output(run, s);
}
