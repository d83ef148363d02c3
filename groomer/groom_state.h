// The state of one rewrite pass over one file, and the tokens it reads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "groomer/groom_run.h"
#include "groomer/verbatim_text.h"

enum class GroomToken {
  None,  // no token yet (start of the loop)
  EndOfInput,
  TagStart,
  TagEnd,
  TextChar,
  Blank,
  LeftQuoteEntity,
  RightQuoteEntity,
  QuotEntity,
  NbspEntity,
  OtherEntity,
  DoubleQuote,
  SingleQuote,
  ParagraphTag,
  LinkTag,
  NoWrapMarker,
  WholeTag,  // a tag on one line that no rule touches, taken whole
};

// Why a rewrite pass ended before the end of its input. The scanner gives
// EndOfInput from then on; the caller decides what to keep and what to say.
enum class RewriteStop {
  none,              // the whole input was read
  entity_too_long,   // no ';' within entity_lookahead_limit characters after '&'
  date_without_tag,  // no '<' after the date/time marker to end the old date
};

inline constexpr int end_of_input = -1;

// The longest tag text read whole: '<' and 201 characters after it.
inline constexpr std::size_t tag_lookahead_limit = 201;
// The most characters read after '&' while looking for ';'.
inline constexpr std::size_t entity_lookahead_limit = 26;

// One rewrite pass. The input is held whole in memory and read by position;
// the output is built in memory and written to the temporary file once, up to
// out_pos (bytes beyond it, left behind by stepping back, are dropped).
struct GroomState {
  GroomRun* run = nullptr;
  std::string input;
  std::size_t in_pos = 0;
  std::string output;
  std::size_t out_pos = 0;
  std::string path;
  // What a line break written by the pass consists of: the file's own line
  // end (line_end_of).
  std::string_view line_end = "\r\n";

  long column = 0;
  bool line_has_text = false;
  bool close_pending = false;
  bool in_tag_body = false;  // scan_tag_body is reading a tag's inside
  std::string token_text;
  bool quote_open = false;
  bool uncurly = false;
  // The next content of a pre, script, style or textarea element in the
  // input, copied as it is (verbatim_text.h), and how many code, kbd, samp
  // and tt elements are open, inside which quotes stay as they are.
  TextSpan verbatim = no_span;
  int code_depth = 0;
  bool no_wrap = false;
  bool changed = false;
  RewriteStop stop = RewriteStop::none;

  // Where the last link tag stands in the output, for the link-space fix.
  std::string link_text;
  std::size_t link_start = 0;  // output position of its '<'
  std::size_t link_end = 0;    // output position just after its '>'
  long link_column = 0;        // column before its '<'
};
