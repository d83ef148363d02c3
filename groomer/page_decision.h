// What becomes of a page once both passes have run over it: the one
// decision, which the file loop carries out and the fuzz harness checks.
#pragma once

#include <optional>
#include <string_view>

#include "groomer/groom_settings.h"
#include "groomer/groom_state.h"

enum class PageFate {
  stopped,      // the rewrite pass stopped at a limit of the scanner: the run ends
  quote_error,  // unbalanced quotes with -p-: the run ends
  map_only,     // -d and balanced quotes: the output carries the quote map; the page stays
  rewritten,    // the rewrite pass's output replaces the page
  trimmed,      // only the trim pass changed something: its result replaces the page
  untouched,    // neither pass changed anything
};

struct PageDecision {
  PageFate fate = PageFate::untouched;
  // The text that takes the page's place: the rewrite pass's output, or
  // the trim pass's result (also before the run ends, so that the trim
  // pass's work is kept); none when the page stays as it is. It points
  // into the pass's buffers.
  std::optional<std::string_view> new_content;
  bool report_trim = false;    // "Removed trailing spaces..." once it is in place
  bool report_update = false;  // "Updated ..." once it is in place
};

// The decision after a rewrite pass that read the page (the trim pass's
// result when trimmed is true) and left its output in s, in the order of
// the tests: a stop of the pass, unbalanced quotes with -p-, -d, a change
// by the rewrite, a change by the trim pass alone.
PageDecision decide_page(const GroomSettings& options, bool trimmed, const GroomState& s);

// The rewrite pass's output: the bytes before the output position.
inline std::string_view rewrite_output(const GroomState& s) {
  return std::string_view(s.output).substr(0, s.out_pos);
}
