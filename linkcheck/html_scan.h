// The scan of a page under the site rules (-s): its tags read as a browser
// reads them. Attribute values may be double-quoted, single-quoted or
// unquoted, their character references are decoded, and the first of two
// attributes of one name counts; quotes in the text are text; comments and
// the insides of <script> and <style> hold no tags. Every reference a
// browser follows makes a record:
//
//   ref:    a, area, link href; frame, iframe, script, embed, audio, video,
//           source, track src; object data; form action; blockquote, q,
//           del, ins cite; the URL of a <meta http-equiv="refresh">
//   image:  img, input src; img, source srcset (each candidate); video
//           poster; body, table, thead, tbody, tfoot, tr, td, th
//           background; url(...) in style attributes and <style> blocks
//   mark:   the id of every tag, the name of <a>
//   base:   the first <base href>, written right after the file record
//
// A reference's line is the line its value begins on.
#pragma once

#include <string>

#include "linkcheck/tokenizer.h"

// Reads the page that state.input holds to its end and appends its records
// to `out`: the rule, the file record naming `path` as given, then its
// base and its references and marks in the order of the page. A tag that
// the end of the page cuts off makes no record, as in a browser.
void scan_site_records(ScanState& state, const std::string& path, std::string& out);
