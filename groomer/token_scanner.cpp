#include "groomer/token_scanner.h"

#include <string>

#include "common/ascii.h"
#include "groomer/groom_io.h"
#include "groomer/marker_rules.h"
#include "groomer/markers.h"
#include "groomer/wrapping.h"

namespace {

// The tag's name begins with the letter (given in lower case), ASCII case
// ignored.
bool name_starts_with(std::string_view tag, char lower) {
  return tag.size() >= 2 && ascii_lower(tag[1]) == lower;
}

// The token of an entity's whole text.
GroomToken entity_token(const std::string& t) {
  if (t == "&#147;") return GroomToken::LeftQuoteEntity;
  if (t == "&#148;") return GroomToken::RightQuoteEntity;
  if (t == "&quot;") return GroomToken::QuotEntity;
  if (t == "&nbsp;") return GroomToken::NbspEntity;
  return GroomToken::OtherEntity;
}

// '&' has been read: reads up to ';' and names the entity. Without a ';'
// close enough the pass stops.
[[gnu::noinline]] GroomToken read_entity(GroomState& s) {
  s.token_text.assign(1, '&');
  // An entity of printable bytes is taken whole, as the loop below would
  // take it byte by byte.
  const std::size_t left = s.input.size() - s.in_pos;
  const std::string_view ahead(s.input.data() + s.in_pos,
                               left < entity_lookahead_limit ? left : entity_lookahead_limit);
  std::size_t k = 0;
  while (k < ahead.size() && static_cast<unsigned char>(ahead[k]) >= 32 && ahead[k] != ';') ++k;
  if (k < ahead.size() && ahead[k] == ';') {
    const std::string_view rest = ahead.substr(0, k + 1);
    s.token_text.append(rest);
    put_text(s, rest);
    s.in_pos += rest.size();
    s.column += static_cast<long>(rest.size());
    s.run->after_line_end = false;
    return entity_token(s.token_text);
  }
  for (std::size_t after = 0;; ++after) {
    if (after >= entity_lookahead_limit) {
      s.stop = RewriteStop::entity_too_long;
      return GroomToken::EndOfInput;
    }
    const int c = read_char(s);
    if (c == end_of_input) continue;  // counts as a character that is not ';'
    s.token_text.push_back(static_cast<char>(c));
    if (c == ';') break;
  }
  return entity_token(s.token_text);
}

// Where walking a tag token by token, as scan_tag_body does, begins to
// look at the bytes: after the first token after the '<' (control
// characters before it skipped), which is never a blank or a quote that
// counts.
std::size_t first_walked_byte(std::string_view tag) {
  std::size_t k = 1;
  while (k < tag.size() && static_cast<unsigned char>(tag[k]) < 32 && tag[k] != '\t') ++k;
  if (k < tag.size() && (tag[k] == '"' || is_blank(tag[k]))) ++k;
  return k;
}

// A tag on one line, without a '<' inside, written whole after
// column_before: what walking it token by token would make of it. Each
// blank outside a double-quoted value that stands past the margin (outside
// a no-wrap region) becomes a line end, as line_break_rule makes it; the
// file does not count as changed by that.
void break_whole_tag(GroomState& s, std::string_view tag, long column_before) {
  const long margin = s.run->options.margin;
  if (s.no_wrap || column_before + static_cast<long>(tag.size()) <= margin) return;
  std::size_t k = first_walked_byte(tag);
  bool in_quotes = false;
  for (; k < tag.size(); ++k) {
    if (tag[k] == '"')
      in_quotes = !in_quotes;
    else if (is_blank(tag[k]) && !in_quotes && column_before + static_cast<long>(k) + 1 > margin)
      break;
  }
  if (k == tag.size()) return;
  // The first break: the tag is written again from it on.
  s.out_pos -= tag.size() - k;
  s.column = column_before + static_cast<long>(k);
  for (; k < tag.size(); ++k) {
    const char c = tag[k];
    put_byte(s, c);
    ++s.column;
    if (c == '"') {
      in_quotes = !in_quotes;
    } else if (is_blank(c) && !in_quotes && s.column > margin) {
      unwrite(s, 1);
      emit_line_end(s);
    }
  }
}

// '<' has been read and echoed: looks ahead for the whole tag. Gives the
// token, None when the tag was consumed by a rule and scanning goes on, or
// EndOfInput when a rule stopped the pass.
[[gnu::noinline]] GroomToken read_tag(GroomState& s) {
  GroomRun& run = *s.run;
  const GroomSettings& o = run.options;
  const std::size_t tag_start = s.out_pos - 1;
  const long column_before = s.column - 1;

  // Where both streams and the squeeze stood after the '<': stepping back
  // returns there exactly, whatever the squeeze dropped in between.
  const std::size_t in_mark = s.in_pos;
  const std::size_t out_mark = s.out_pos;
  const long column_mark = s.column;
  const bool after_line_end_mark = run.after_line_end;
  const bool changed_mark = s.changed;
  auto step_back_to_mark = [&] {
    s.in_pos = in_mark;
    s.out_pos = out_mark;
    s.column = column_mark;
    run.after_line_end = after_line_end_mark;
    s.changed = changed_mark;
    s.token_text.assign(1, '<');
    return GroomToken::TagStart;
  };

  // A tag on one line, with no '<' inside, is taken whole, as the loop
  // below would take it byte by byte: only a line end inside a tag needs
  // the loop's care. Its text is then read where it stands in the input.
  const std::string_view ahead = std::string_view(s.input).substr(s.in_pos, tag_lookahead_limit);
  const char* const tag_stop = find_tag_stop(ahead.data(), ahead.data() + ahead.size());
  const bool one_line = tag_stop != ahead.data() + ahead.size() && *tag_stop == '>';
  std::string_view tag;
  if (one_line) {
    const std::string_view tag_rest = ahead.substr(0, static_cast<std::size_t>(tag_stop - ahead.data()) + 1);
    tag = std::string_view(s.input).substr(s.in_pos - 1, tag_rest.size() + 1);
    put_text(s, tag_rest);
    s.in_pos += tag_rest.size();
    s.column += static_cast<long>(tag_rest.size());
    run.after_line_end = false;
  } else {
    s.token_text.assign(1, '<');
  }
  for (bool closed = one_line; !closed;) {
    if (s.token_text.size() - 1 >= tag_lookahead_limit) return step_back_to_mark();
    // Printable bytes before the next '>' go in one piece, as read_char
    // would read them one by one.
    const char* const from = s.input.data() + s.in_pos;
    const std::size_t left = s.input.size() - s.in_pos;
    const std::size_t room = tag_lookahead_limit - (s.token_text.size() - 1);
    const std::size_t most = left < room ? left : room;
    std::size_t n = 0;
    while (n < most && static_cast<unsigned char>(from[n]) >= 32 && from[n] != '>') ++n;
    if (n > 0) {
      const std::string_view piece(from, n);
      s.token_text.append(piece);
      put_text(s, piece);
      s.in_pos += n;
      s.column += static_cast<long>(n);
      run.after_line_end = false;
      continue;
    }
    const int c = read_char(s);
    if (c == end_of_input) return step_back_to_mark();
    if (c == '\n' && s.token_text.back() == '\r')
      s.token_text.back() = ' ';
    else
      s.token_text.push_back(static_cast<char>(c));
    closed = c == '>';
  }

  if (!one_line) tag = s.token_text;
  const bool kit_text = tag_may_be_kit_text(tag);
  if (kit_text && tag_is_editor_junk(tag, o.dump_editor_junk)) {
    s.out_pos = tag_start;
    s.column = column_before;
    s.changed = true;
    return GroomToken::None;
  }
  if (kit_text && tag_is_marker(tag, uncurly_marker))
    s.uncurly = true;
  else if (kit_text && tag_is_marker(tag, curly_marker))
    s.uncurly = false;
  if (kit_text && tag_is_marker(tag, nowrap_marker)) {
    s.no_wrap = true;
    return GroomToken::NoWrapMarker;
  }
  if (kit_text && o.date_stamp && tag_is_marker(tag, datetime_marker)) {
    date_time_rule(s);
    return s.stop == RewriteStop::none ? GroomToken::None : GroomToken::EndOfInput;
  }
  if (name_starts_with(tag, 'p')) return GroomToken::ParagraphTag;
  if (name_starts_with(tag, 'a')) {
    s.link_text.assign(tag);
    s.link_start = tag_start;
    s.link_end = s.out_pos;
    s.link_column = column_before;
    return GroomToken::LinkTag;
  }
  // A tag that no rule touches is walked token by token, for the line
  // breaks at its blanks; one on a single line, with no tag inside it, gets
  // them here.
  if (one_line && !s.in_tag_body) {
    break_whole_tag(s, tag, column_before);
    return GroomToken::WholeTag;
  }
  return step_back_to_mark();
}

// After a run of text outside tags: while a single blank past the margin
// stands between it and more plain text, the blank becomes a line end, as
// its Blank token and line_break_rule would make it, and the text after it
// is read on into the same token (the tokens in between matter to no rule:
// the one before a blank is not a link tag).
void break_between_runs(GroomState& s) {
  if (s.no_wrap) return;
  const long margin = s.run->options.margin;
  while (s.in_pos + 1 < s.input.size() && is_blank(s.input[s.in_pos]) && is_plain(s.input[s.in_pos + 1]) &&
         s.column + 1 > margin) {
    ++s.in_pos;
    emit_line_end(s);
    s.changed = true;
    read_char(s);
    copy_plain_run(s);
  }
}

}  // namespace

GroomToken read_token(GroomState& s) {
  if (s.close_pending) return GroomToken::TagEnd;
  const bool remove_indents = s.run->options.remove_indents;
  for (;;) {
    const int c = read_char(s);
    if (c == ' ' || c == '\t') {
      if (remove_indents && !s.line_has_text) {
        unwrite(s, 1);
        s.changed = true;
        continue;
      }
      return GroomToken::Blank;
    }
    s.line_has_text = true;
    switch (c) {
      case end_of_input: return GroomToken::EndOfInput;
      case '\n':
        s.line_has_text = false;
        write_quote_map_prefix(s);
        continue;
      case '>': s.close_pending = true; return GroomToken::TagEnd;
      case '&':
        // Inside a tag nothing is converted: '&' is an ordinary character.
        if (!s.in_tag_body) return read_entity(s);
        break;
      case '<': {
        const GroomToken t = read_tag(s);
        if (t == GroomToken::None) continue;
        return t;
      }
      default:
        if (c <= 32) continue;  // carriage return and other control characters
    }
    if (c == '"') return GroomToken::DoubleQuote;
    if (c == '\'') return GroomToken::SingleQuote;
    // The loop does nothing with text characters: a run of them is one
    // token.
    copy_plain_run(s);
    if (!s.in_tag_body) break_between_runs(s);
    return GroomToken::TextChar;
  }
}

void scan_tag_body(GroomState& s, GroomToken first) {
  if (s.close_pending) {
    s.close_pending = false;
    s.in_tag_body = false;
    return;
  }
  if (s.stop != RewriteStop::none) {
    s.in_tag_body = false;
    return;
  }
  s.in_tag_body = true;
  bool in_quotes = false;
  for (GroomToken t = first; t != GroomToken::TagEnd;) {
    t = read_token(s);
    if (t == GroomToken::EndOfInput) break;
    if (t == GroomToken::DoubleQuote)
      in_quotes = !in_quotes;
    else if (t == GroomToken::Blank && !in_quotes)
      line_break_rule(s, true);
  }
  s.in_tag_body = false;
}
