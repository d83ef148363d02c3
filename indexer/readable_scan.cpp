#include "indexer/readable_scan.h"

#include <cstring>
#include <string_view>

#include "indexer/deliver_entry.h"
#include "indexer/readable_text.h"
#include "indexer/tag_attributes.h"
#include "indexer/tag_kind.h"

namespace {

// The most bytes of a heading's source text kept; a longer heading's text
// is cut there.
constexpr size_t source_limit = 16384;
// Text between an anchor and the next tag is looked at once it is this
// long, or at the next tag.
constexpr size_t gap_limit = 4096;

// Tags that may stand between an anchor and the heading it names: those of
// inline elements, opening or closing, and comments.
bool keeps_waiting(const char* tag, size_t length) {
  if (length >= 4 && std::memcmp(tag, "<!--", 4) == 0) return true;
  return tag_is_element(tag, length,
                        {"a",      "abbr",   "b",   "bdi", "bdo",  "big", "cite", "code", "data",  "dfn",
                         "em",     "font",   "i",   "kbd", "mark", "q",   "s",    "samp", "small", "span",
                         "strike", "strong", "sub", "sup", "time", "tt",  "u",    "var",  "wbr"},
                        true);
}

bool is_end_tag(const char* tag, size_t length) { return length >= 2 && tag[1] == '/'; }

}  // namespace

void ReadableScan::offer(Rank rank, std::string_view name, bool excluded) {
  if (rank <= rank_ || name.empty()) return;
  rank_ = rank;
  anchor_.assign(name);
  excluded_ = excluded;
}

void ReadableScan::tag(const char* tag, size_t length) {
  settle_gap();
  const TagKind kind = classify_tag(tag, length);
  switch (kind) {
    case TagKind::heading1: start_heading(1, tag, length); return;
    case TagKind::heading2: start_heading(2, tag, length); return;
    case TagKind::heading3: start_heading(3, tag, length); return;
    case TagKind::heading1_end:
    case TagKind::heading2_end:
    case TagKind::heading3_end:
    case TagKind::paragraph:
    case TagKind::paragraph_end:
    case TagKind::line_break:
      if (level_ != 0)
        end_heading();
      else
        drop_waiting();
      level_ = 0;
      return;
    case TagKind::anchor:
    case TagKind::other: break;
  }
  const bool is_anchor_tag = kind == TagKind::anchor;
  if (is_anchor_tag) {
    std::memcpy(tag_, tag, length);
    tag_[length] = '\0';
  }
  if (level_ != 0)
    tag_inside_heading(tag, length, is_anchor_tag);
  else
    tag_outside_headings(tag, length, is_anchor_tag);
}

void ReadableScan::text(const char* text, size_t length) {
  if (level_ != 0) {
    if (source_cut_) return;
    size_t taken = length;
    if (source_.size() + length > source_limit) {
      // Cut before a character that would not fit whole, and take nothing
      // more of this heading.
      taken = source_limit - source_.size();
      while (taken > 0 && (static_cast<unsigned char>(text[taken]) & 0xC0) == 0x80) --taken;
      source_cut_ = true;
    }
    source_.append(text, taken);
  } else if (!waiting_.empty()) {
    gap_.append(text, length);
    if (gap_.size() >= gap_limit) settle_gap();
  }
}

void ReadableScan::finish() {
  settle_gap();
  if (level_ != 0)
    end_heading();
  else
    drop_waiting();
  level_ = 0;
}

void ReadableScan::tag_inside_heading(const char* tag, size_t length, bool is_anchor_tag) {
  std::string_view name;
  if (is_anchor_tag && find_anchor_name(tag_, name) == AnchorName::found) {
    offer(a_name_inside, name, name.size() > 0 && name[0] == '_' && run_.settings.underscore_exclusion);
  } else if (is_anchor_tag && tag_opens_element(tag_, length, "a") && find_id_value(tag_, length, name)) {
    offer(a_id_inside, name, false);
  } else if (tag_opens_element(tag, length, "br")) {
    source_.push_back(' ');  // <br/> and the like: the text goes on after a break
  }
}

void ReadableScan::tag_outside_headings(const char* tag, size_t length, bool is_anchor_tag) {
  if (!waiting_.empty() && !keeps_waiting(tag, length)) drop_waiting();
  std::string_view name;
  if (is_anchor_tag && find_anchor_name(tag_, name) == AnchorName::found) {
    if (!name.empty() && !(name[0] == '_' && run_.settings.underscore_exclusion))
      wait_for_heading(name, true);
  } else if (!is_end_tag(tag, length) && find_id_value(is_anchor_tag ? tag_ : tag, length, name) &&
             !name.empty()) {
    wait_for_heading(name, false);
  }
}

void ReadableScan::wait_for_heading(std::string_view name, bool named_anchor) {
  // Only the nearest anchor can name the heading; the ones before it are
  // kept only where -a lists them.
  if (!waiting_.empty() && !(run_.settings.any_anchor && waiting_.back().named_anchor)) waiting_.pop_back();
  waiting_.push_back(Waiting{std::string(name), named_anchor});
}

void ReadableScan::settle_gap() {
  if (gap_.empty()) return;
  if (!readable_text(gap_).empty()) drop_waiting();
  gap_.clear();
}

void ReadableScan::drop_waiting() {
  gap_.clear();
  if (run_.settings.any_anchor)
    for (const Waiting& anchor : waiting_)
      if (anchor.named_anchor) {
        const std::string name = attribute_as_browser_knows(anchor.name);
        std::string text = name;
        for (char& c : text)
          if (c == '_') c = ' ';
        deliver(std::move(text), 4, name);
      }
  waiting_.clear();
}

void ReadableScan::start_heading(int level, const char* tag, size_t length) {
  if (level_ != 0) {
    end_heading();
  } else if (!waiting_.empty()) {
    // The nearest anchor names the heading; the ones before it name none.
    Waiting nearest = std::move(waiting_.back());
    waiting_.pop_back();
    drop_waiting();
    offer(before_it, nearest.name, false);
  }
  level_ = level;
  const char* names[] = {"h1", "h2", "h3"};
  if (tag_opens_element(tag, length, names[level - 1])) {
    ++run_.scan.headings;
    std::string_view id;
    if (find_id_value(tag, length, id)) offer(own_id, id, false);
  }
}

void ReadableScan::end_heading() {
  if (rank_ != no_anchor && !excluded_) {
    const std::string anchor = attribute_as_browser_knows(anchor_);
    std::string text = readable_text(source_);
    // A heading without text, or whose text would read as a comment line,
    // shows its anchor's name.
    if (text.empty() || text[0] == ';') {
      text = anchor;
      for (char& c : text)
        if (c == '_') c = ' ';
    }
    deliver(std::move(text), level_, anchor);
  }
  source_.clear();
  source_cut_ = false;
  rank_ = no_anchor;
  anchor_.clear();
  excluded_ = false;
}

void ReadableScan::deliver(std::string text, int level, const std::string& anchor) {
  // An anchor that a line of the index cannot hold names no topic.
  if (anchor.empty() || anchor.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return;
  // A line that begins with ';' is a comment: such a topic could not be
  // shown, and its kept anchor would name the next one.
  if (text[0] == ';' && !(run_.settings.indent && level > 1)) return;
  const bool keep_anchor = anchor_of_topic_text(text) != anchor;
  deliver_entry(run_, IndexEntry{text.c_str(), level, keep_anchor ? anchor.c_str() : nullptr});
}
