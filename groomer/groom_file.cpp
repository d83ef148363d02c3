#include "groomer/groom_file.h"

#include <cstdio>

#include "common/failure.h"
#include "common/messages.h"
#include "common/platform.h"
#include "groomer/groom_text.h"
#include "groomer/load_source.h"
#include "groomer/markers.h"
#include "groomer/replace_batch.h"

namespace {

// Writes the rewrite output to a new temporary file that stays, and gives
// its name.
std::string write_output_to_temp(GroomRun& run, const GroomState& s) {
  return write_kept_temp(run, std::string_view(s.output).substr(0, s.out_pos), s.path);
}

// Puts the trim pass's pending result (the rewrite pass's input) in place of
// the file, with its backup, and says so.
void commit_trim(GroomRun& run, const GroomState& s) {
  stage_replacement(run, s.path, s.input, true, false);
  run.trimmed = false;
}

// For a pass that stops the run: a pending trim result goes in place, the
// rewrite output so far stays in a new temporary file, and the run ends
// with the reason.
[[noreturn]] void stop_for_inspection(GroomRun& run, const GroomState& s, RewriteStop stop) {
  if (run.trimmed) commit_trim(run, s);
  const std::string temp = write_output_to_temp(run, s);
  if (stop == RewriteStop::entity_too_long)
    fail(exit_fatal, "extremely long &character; in %s\n(check %s)", s.path.c_str(), temp.c_str());
  fail(exit_fatal, "very lengthy %.*s", static_cast<int>(datetime_marker.size()), datetime_marker.data());
}

// Unbalanced quotes with -p-: a pending trim result goes in place, the
// output (with -d, under the map's name) stays, and the run ends.
[[noreturn]] void stop_for_quotes(GroomRun& run, const GroomState& s) {
  const GroomSettings& o = run.options;
  if (run.trimmed) commit_trim(run, s);
  const std::string temp = write_output_to_temp(run, s);
  if (o.has_debug_map) {
    const char* map = o.debug_map_name.c_str();
    std::remove(map);
    platform_move_file(temp.c_str(), map);
    fail(exit_fatal, "unbalanced quotes in %s (see %s)", s.path.c_str(), map);
  }
  fail(exit_fatal, "unbalanced quotes in %s (try -d option)", s.path.c_str());
}

// The end of a complete rewrite pass: the quote check, then replacing the
// file or leaving it.
void finish_rewrite(GroomRun& run, const GroomState& s) {
  const GroomSettings& o = run.options;
  const std::string& path = s.path;
  switch (outcome_of(run, s)) {
    case GroomOutcome::quote_error: stop_for_quotes(run, s);
    case GroomOutcome::rewritten:
      stage_replacement(run, path, std::string_view(s.output).substr(0, s.out_pos), run.trimmed, true);
      run.trimmed = false;
      return;
    case GroomOutcome::trimmed: commit_trim(run, s); break;
    case GroomOutcome::map_only:  // the output carries the quote map; the file stays
    case GroomOutcome::untouched: break;
  }
  if (o.keep_temps) write_output_to_temp(run, s);
}

}  // namespace

void groom_file(GroomRun& run, const std::string& path) {
  if (!run.source_loaded && load_source(run, path) != LoadResult::loaded) {
    put_pending_in_place(run);  // the pages before it are reported first
    warn("couldn't open %s", path.c_str());
    return;
  }
  GroomState s;
  const RewriteStop stop = rewrite_loaded(run, s, path);
  if (stop != RewriteStop::none) stop_for_inspection(run, s, stop);
  finish_rewrite(run, s);
  give_back_buffers(run, s);
}
