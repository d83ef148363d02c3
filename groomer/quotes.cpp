/*
 * Replaces quotes already echoed to the output with curly entities. One flag, quote_open, picks
 * left or right and carries over from token to token, so tokens must arrive in page order.
 */
#include "groomer/quotes.h"

#include "groomer/output_buffer.h"

namespace {

constexpr char left_double[] = "&#147;";
constexpr char right_double[] = "&#148;";
constexpr char right_single[] = "&#146;";

}  // namespace

void quote_rule(GroomState& s, GroomToken token) {
  if (!s.run->options.cute_quotes || s.uncurly || s.code_depth > 0) return;
  switch (token) {
    case GroomToken::SingleQuote:
      s.changed = true;
      unwrite(s, 1);
      emit(s, right_single);
      return;
    case GroomToken::DoubleQuote: unwrite(s, 1); break;
    case GroomToken::LeftQuoteEntity:
    case GroomToken::RightQuoteEntity:
    case GroomToken::QuotEntity: erase(s, s.token_text); break;
    default: return;
  }
  if (s.quote_open) {
    emit(s, right_double);
    // A right entity that closes an open quote is no change, so it alone doesn't cause a rewrite.
    if (token != GroomToken::RightQuoteEntity) s.changed = true;
  } else {
    emit(s, left_double);
    if (token != GroomToken::LeftQuoteEntity) s.changed = true;
  }
  s.quote_open = !s.quote_open;
}

void quote_paragraph_rule(GroomState& s) {
  // Without this reset, one missing quote would swap left and right in the paragraphs after it.
  if (s.run->options.reset_at_paragraph) s.quote_open = false;
}
