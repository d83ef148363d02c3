// The state of a qzwrap run: the settings, what lives for the whole run, and
// the per-file state of the rewrite pass. Everything mutable is here.
#pragma once

#include <cstddef>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "groomer/groom_options.h"

// What lives for the whole run, across files.
struct GroomRun {
  GroomOptions options;
  // The trim pass changed the current file; its result waits in trim_text
  // and source until the rewrite pass decides how the file is replaced.
  bool trimmed = false;
  bool after_line_end = false;   // a line feed was read, nothing printable since
  bool crlf_squeeze_on = false;  // the blank-line squeeze acts
  // The backup written in this run for each file, and the set of those
  // backup names.
  std::map<std::string, std::string> backups;
  std::set<std::string> backup_names;

  // The current file, read once for both passes. After a trim that changed
  // something, source holds the trim pass's result as its text stream would
  // write it (CR LF line ends) and trim_text the same lines with bare line
  // feeds. The buffers keep their memory from file to file.
  bool source_loaded = false;
  std::string source;
  std::string trim_text;
  std::string output;
};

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

  long column = 0;
  bool line_has_text = false;
  bool close_pending = false;
  bool in_tag_body = false;  // scan_tag_body is reading a tag's inside
  std::string token_text;
  bool quote_open = false;
  bool uncurly = false;
  bool no_wrap = false;
  bool changed = false;

  // Where the last link tag stands in the output, for the link-space fix.
  std::string link_text;
  std::size_t link_start = 0;  // output position of its '<'
  std::size_t link_end = 0;    // output position just after its '>'
  long link_column = 0;        // column before its '<'
};
