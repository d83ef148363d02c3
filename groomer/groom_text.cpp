/*
 * Takes one text through both passes in memory. The run's two buffers are swapped into the pass
 * state, the rewrite works on them there, and the outcome is judged before they are swapped back
 * for the next file.
 */
#include "groomer/groom_text.h"

#include "groomer/rewrite_pass.h"
#include "groomer/trim_pass.h"

RewriteStop rewrite_loaded(GroomRun& run, GroomState& s, const std::string& path) {
  // The reset comes before the swaps; done after them, it would throw away the buffers just taken
  // over.
  s = GroomState{};
  s.run = &run;
  s.path = path;
  s.line_end = run.line_end;
  s.input.swap(run.source);
  s.output.swap(run.spare);
  // Sized like the input, so that bytes are written in place; the output
  // grows past it only when the pass lengthens the text. What the buffer
  // held before is written over, not cleared.
  const std::size_t room = s.input.size() + s.input.size() / 8 + 64;
  // An input of 800 bytes asks for 800 + 100 + 64 = 964. Clearing first spares reserve from
  // copying old bytes to the new memory.
  if (s.output.capacity() < room) {
    s.output.clear();
    s.output.reserve(room);
  }
  if (s.output.size() < s.input.size()) s.output.resize(s.input.size());
  return rewrite_pass(s);
}

void give_back_buffers(GroomRun& run, GroomState& s) {
  s.input.swap(run.source);
  s.output.swap(run.spare);
  run.source_loaded = false;
}

GroomOutcome outcome_of(const GroomRun& run, const GroomState& s) {
  const GroomSettings& o = run.options;
  // An open quote at the end counts as an error only when paragraph tags do not reset it.
  if (s.quote_open && !o.reset_at_paragraph) return GroomOutcome::quote_error;
  if (o.has_debug_map) return GroomOutcome::map_only;
  if (s.changed) return GroomOutcome::rewritten;
  if (run.trimmed) return GroomOutcome::trimmed;
  return GroomOutcome::untouched;
}

GroomedText groom_text(GroomRun& run, const std::string& text) {
  const GroomSettings& o = run.options;
  run.source = text;
  run.source_loaded = true;
  run.line_end = line_end_of(text);
  run.trimmed = false;
  if (!o.has_debug_map && o.trim_trailing) trim_loaded(run);

  GroomedText result;
  GroomState s;
  result.stop = rewrite_loaded(run, s, "text");
  if (result.stop == RewriteStop::none) result.outcome = outcome_of(run, s);
  // The output may run on past out_pos with leftover bytes, so only that much is copied. After a
  // stop, s.input still holds the trimmed text.
  if (result.stop == RewriteStop::none && result.outcome == GroomOutcome::rewritten)
    result.content.assign(s.output, 0, s.out_pos);
  else if (run.trimmed)
    result.content = s.input;
  else
    result.content = text;
  // Only after content is copied, since the swap takes both buffers out of s.
  give_back_buffers(run, s);
  run.trimmed = false;
  return result;
}
