/*
 * Reads the page token by token and hands those that need work to their rules; the others have
 * been written to the output by the time read_token returns. A limit hit inside a tag is noticed
 * right after scan_tag_body, and any other stop is returned through s.stop at the end of input.
 */
#include "groomer/rewrite_pass.h"

#include "groomer/marker_rules.h"
#include "groomer/quotes.h"
#include "groomer/token_scanner.h"
#include "groomer/wrapping.h"

RewriteStop rewrite_pass(GroomState& s) {
  s.verbatim = next_verbatim_content(s.input, 0);
  GroomToken token = GroomToken::None;
  for (;;) {
    // link_space_fix needs the token before the blank. After a tag that is TagStart, since tokens
    // read inside the tag don't reach this variable.
    const GroomToken previous = token;
    token = read_token(s);
    if (token == GroomToken::EndOfInput) return s.stop;
    s.close_pending = false;
    switch (token) {
      case GroomToken::TagStart: {
        s.in_tag_body = true;
        const GroomToken first = read_token(s);
        scan_tag_body(s, first);
        if (s.stop != RewriteStop::none) return s.stop;
        break;
      }
      case GroomToken::Blank:
        link_space_fix(s, previous);
        line_break_rule(s, false);
        break;
      case GroomToken::DoubleQuote:
      case GroomToken::SingleQuote:
      case GroomToken::LeftQuoteEntity:
      case GroomToken::RightQuoteEntity:
      case GroomToken::QuotEntity: quote_rule(s, token); break;
      case GroomToken::NbspEntity: nbsp_rule(s); break;
      case GroomToken::ParagraphTag:
        paragraph_rule(s);
        quote_paragraph_rule(s);
        break;
      default: break;  // already written as read
    }
  }
}
