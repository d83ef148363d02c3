// Both passes over a file held in memory, and what becomes of the file:
// the part of grooming that never touches the disk.
#pragma once

#include <string>

#include "groomer/groom_run.h"
#include "groomer/groom_state.h"

// Runs the rewrite pass over run.source (the trim pass's result when it
// changed something), with run.spare's memory for the output. s starts
// afresh and holds both buffers afterwards; give_back_buffers returns them.
RewriteStop rewrite_loaded(GroomRun& run, GroomState& s, const std::string& path);
void give_back_buffers(GroomRun& run, GroomState& s);

// What a complete rewrite pass means for its file, in the order of the
// tests: unbalanced quotes with -p- stop the run; with -d the output
// carries the quote map and the file stays; else the rewrite's output
// replaces the file when it changed something, the trim pass's result when
// only that did, and otherwise the file stays untouched.
enum class GroomOutcome { quote_error, map_only, rewritten, trimmed, untouched };
GroomOutcome outcome_of(const GroomRun& run, const GroomState& s);

struct GroomedText {
  RewriteStop stop = RewriteStop::none;
  GroomOutcome outcome = GroomOutcome::untouched;
  // What the file holds after the run: the new content, or the text given
  // when it stays as it was. A pass that stops the run leaves the trim
  // pass's result in place, if there is one.
  std::string content;
};

// Grooms one text as a run grooms a file: the trim pass (unless -d or -t-),
// then the rewrite pass, with the line end the text itself uses. The run
// carries its settings and the state that lives across files.
GroomedText groom_text(GroomRun& run, const std::string& text);
