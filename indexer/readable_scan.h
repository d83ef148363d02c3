// The heading scanner with readable topic names (-r): one topic for each H1
// to H3 heading that has an anchor, its text the heading's text as a reader
// sees it (indexer/readable_text.h), its anchor kept beside it in the index
// where that text does not lead back to it. A heading's anchor is the first
// of these that it has:
//  1. an <a name> inside it (a name beginning with '_', without -d-, leaves
//     the heading out, as it does without -r);
//  2. its own id;
//  3. the id of an <a> inside it;
//  4. the nearest anchor right before it, with nothing but white space and
//     empty inline elements between: an <a name>, or an id on any element,
//     such as the <section> or <div> that the heading opens, or the <span>
//     or <a> that texinfo or man2html write before a heading. Names and ids
//     that begin with '_' count here (AsciiDoc begins every id so).
// With -a, an <a name> outside the headings that names none of them is a
// topic of the fourth level, as without -r.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "indexer/index_run.h"
#include "indexer/tag_stream.h"

class ReadableScan {
 public:
  explicit ReadableScan(IndexRun& run) : run_(run) {}

  // A finished tag, from its '<' to its '>', and the text before it.
  void tag(const char* tag, size_t length);
  void text(const char* text, size_t length);
  // The end of the help file.
  void finish();

 private:
  // An anchor that may name the next heading.
  struct Waiting {
    std::string name;
    bool named_anchor;  // an <a name>, which -a lists when it names no heading
  };

  // Ranks of a heading's anchors, the better the higher.
  enum Rank { no_anchor, before_it, a_id_inside, own_id, a_name_inside };

  void offer(Rank rank, std::string_view name, bool excluded);
  void wait_for_heading(std::string_view name, bool named_anchor);
  void start_heading(int level, const char* tag, size_t length);
  void end_heading();
  void tag_inside_heading(const char* tag, size_t length, bool is_anchor_tag);
  void tag_outside_headings(const char* tag, size_t length, bool is_anchor_tag);
  // The text since the last tag, outside the headings: anything but white
  // space ends the wait of the anchors before it.
  void settle_gap();
  // The anchors waited for no heading: with -a they are topics of the
  // fourth level.
  void drop_waiting();
  void deliver(std::string text, int level, const std::string& anchor);

  IndexRun& run_;
  int level_ = 0;
  char tag_[longest_tag + 1] = {};  // an anchor tag to take apart, and a zero

  // The heading now open: its source text and its best anchor so far.
  std::string source_;
  bool source_cut_ = false;  // its source reached the limit
  Rank rank_ = no_anchor;
  std::string anchor_;
  bool excluded_ = false;

  std::vector<Waiting> waiting_;
  std::string gap_;
};
