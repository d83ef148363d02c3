/*
 * The first test that holds settles the page's fate, and the replacement text and reports follow
 * from it.
 */
#include "groomer/page_decision.h"

PageDecision decide_page(const GroomSettings& o, bool trimmed, const GroomState& s) {
  PageDecision d;
  if (s.stop != RewriteStop::none)
    d.fate = PageFate::stopped;
  else if (s.quote_open && !o.reset_at_paragraph)
    d.fate = PageFate::quote_error;
  else if (o.has_debug_map)
    d.fate = PageFate::map_only;
  else if (s.changed)
    d.fate = PageFate::rewritten;
  else if (trimmed)
    d.fate = PageFate::trimmed;
  if (d.fate == PageFate::rewritten) {
    d.new_content = rewrite_output(s);
    d.report_update = true;
  } else if (trimmed && d.fate != PageFate::map_only) {
    d.new_content = std::string_view(s.input);
  }
  // This asks whether a text exists, not whether it has bytes: a page trimmed to nothing is still
  // reported.
  d.report_trim = trimmed && d.new_content;
  return d;
}
