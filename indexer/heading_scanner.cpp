#include "indexer/heading_scanner.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/ascii.h"
#include "common/files.h"
#include "common/messages.h"
#include "common/platform.h"
#include "common/textscan.h"
#include "indexer/anchor_check.h"
#include "indexer/byte_search.h"
#include "indexer/frames.h"
#include "indexer/index_file.h"
#include "indexer/tag_attributes.h"

namespace {

// A tag counts when it closes within this many bytes after its '<'.
constexpr int tag_body_limit = 201;

// True when the tag is exactly `whole` (given in lower case), letters
// compared case-blind.
template <size_t N>
inline bool is_whole_tag(const char* tag, size_t length, const char (&whole)[N]) {
  if (length != N - 1) return false;
  for (size_t i = 0; i + 1 < N; ++i)
    if (ascii_lower(tag[i]) != whole[i]) return false;
  return true;
}

// An entry named by an id attribute of the open heading, or of an <a>
// inside it, waiting for the heading's end.
struct IdEntry {
  std::string text;
  int level;
};

struct ScanState {
  int level = 0;
  char tag[tag_body_limit + 2] = {};  // '<', the body up to its '>', a zero
  int tag_length = 0;
  bool in_tag = false;
  // The heading now open: an <a name> in it takes precedence over its ids,
  // so they are delivered only when it ends without one.
  bool heading_named = false;
  std::vector<IdEntry> heading_ids;
};

void deliver(IndexRun& run, const IndexEntry& entry) {
  if (run.settings.frames) frames_entry(run, entry);
  write_entry(run, entry);
  if (run.anchor_check.loaded) check_entry(run, entry);
}

// An anchor tag gives an entry when its name stands in double quotes after
// "name" and "=" (three plain searches, wherever they match). Gives true
// when the tag names an anchor that way, whether or not that makes an entry.
bool anchor_tag(IndexRun& run, ScanState& s) {
  if (s.level == 0 && !run.settings.any_anchor) return false;
  char* name = find_text_nocase(s.tag, "name");
  if (!name) return false;
  char* equals = find_text_nocase(name, "=");
  if (!equals) return false;
  char* quote = std::strchr(equals, '"');
  if (!quote) return false;
  char* text = quote + 1;
  if (*text == '_' && run.settings.underscore_exclusion) return true;
  char* end = std::strchr(text, '"');
  if (!end) return true;
  *end = '\0';
  for (char* c = text; *c; ++c)
    if (*c == '_') *c = ' ';
  deliver(run, IndexEntry{text, s.level ? s.level : 4});
  return true;
}

// Keeps the id of a heading tag, or of an <a> inside a heading, as an entry
// of the heading's level, under the same rules as a name.
void keep_heading_id(const IndexRun& run, ScanState& s, const char* tag, size_t length) {
  std::string_view id;
  if (s.heading_named || !find_id_value(tag, length, id)) return;
  if (!id.empty() && id[0] == '_' && run.settings.underscore_exclusion) return;
  std::string text(id);
  for (char& c : text)
    if (c == '_') c = ' ';
  s.heading_ids.push_back(IdEntry{std::move(text), s.level});
}

// The open heading ends: its ids become entries unless an <a name> in it
// took precedence.
void end_heading(IndexRun& run, ScanState& s) {
  if (!s.heading_named)
    for (const IdEntry& entry : s.heading_ids) deliver(run, IndexEntry{entry.text.c_str(), entry.level});
  s.heading_ids.clear();
  s.heading_named = false;
}

void start_heading(IndexRun& run, ScanState& s, int level, const char* tag, size_t length) {
  end_heading(run, s);
  s.level = level;
  const char* names[] = {"h1", "h2", "h3"};
  if (tag_opens_element(tag, length, names[level - 1])) keep_heading_id(run, s, tag, length);
}

// Applies a finished tag of `length` bytes, from its '<' to its '>'. Only an
// anchor that can give an entry is copied into the tag buffer.
void finish_tag(IndexRun& run, ScanState& s, const char* tag, size_t length) {
  switch (classify_tag(tag, length)) {
    case TagKind::anchor: {
      if (s.level == 0 && !run.settings.any_anchor) return;
      if (tag != s.tag) std::memcpy(s.tag, tag, length);
      s.tag[length] = '\0';
      // An <a> that the name searches pass over may still carry an id;
      // read it before they cut the tag.
      bool a_element = s.level != 0 && !s.heading_named && tag_opens_element(s.tag, length, "a");
      if (anchor_tag(run, s)) {
        if (s.level != 0) {
          s.heading_named = true;
          s.heading_ids.clear();
        }
      } else if (a_element) {
        keep_heading_id(run, s, s.tag, length);
      }
      return;
    }
    case TagKind::heading1: start_heading(run, s, 1, tag, length); return;
    case TagKind::heading2: start_heading(run, s, 2, tag, length); return;
    case TagKind::heading3: start_heading(run, s, 3, tag, length); return;
    case TagKind::other: return;
    default:
      end_heading(run, s);
      s.level = 0;
      return;
  }
}

// Runs the tag reader over one block of the file. A tag that lies wholly in
// the block is read in place; one cut by the block's end is gathered in the
// tag buffer.
void scan_block(IndexRun& run, ScanState& s, const char* p, const char* end) {
  if (s.in_tag) {
    size_t room = size_t(tag_body_limit + 1 - s.tag_length);
    size_t avail = std::min(room, size_t(end - p));
    const char* close = find_byte(p, avail, '>');
    size_t take = close ? size_t(close - p) + 1 : avail;
    std::memcpy(s.tag + s.tag_length, p, take);
    s.tag_length += int(take);
    p += take;
    if (close) {
      s.in_tag = false;
      finish_tag(run, s, s.tag, size_t(s.tag_length));
    } else if (s.tag_length == tag_body_limit + 1) {
      s.in_tag = false;  // too long: dropped, reading goes on after it
    } else {
      return;  // the block ended inside the tag
    }
  }
  while (p < end) {
    p = find_byte(p, size_t(end - p), '<');
    if (!p) return;
    size_t avail = std::min(size_t(end - p - 1), size_t(tag_body_limit));
    const char* close = find_byte(p + 1, avail, '>');
    if (close) {
      finish_tag(run, s, p, size_t(close - p) + 1);
      p = close + 1;
    } else if (avail == size_t(tag_body_limit)) {
      p += 1 + tag_body_limit;  // too long: dropped, reading goes on after it
    } else {
      s.in_tag = true;
      s.tag_length = int(end - p);
      std::memcpy(s.tag, p, size_t(s.tag_length));
      return;
    }
  }
}

}  // namespace

TagKind classify_tag(const char* tag, size_t length) {
  // Tested in this order: "<A", "<H1".."<H3", "</H1".."</H3" by their first
  // characters, then "<p>", "</p>" and "<br>" as whole tags; case-blind. The
  // tag text ends at a NUL byte, as a C string does. Dispatching on the
  // second character gives the same answer in one step.
  if (length < 2) return TagKind::other;
  switch (ascii_lower(tag[1])) {
    case 'a':
      return TagKind::anchor;
    case 'h':
      if (length < 3) return TagKind::other;
      switch (tag[2]) {
        case '1': return TagKind::heading1;
        case '2': return TagKind::heading2;
        case '3': return TagKind::heading3;
      }
      return TagKind::other;
    case '/':
      if (length >= 4 && ascii_lower(tag[2]) == 'h') {
        switch (tag[3]) {
          case '1': return TagKind::heading1_end;
          case '2': return TagKind::heading2_end;
          case '3': return TagKind::heading3_end;
        }
        return TagKind::other;
      }
      return is_whole_tag(tag, length, "</p>") ? TagKind::paragraph_end : TagKind::other;
    case 'p':
      return is_whole_tag(tag, length, "<p>") ? TagKind::paragraph : TagKind::other;
    case 'b':
      return is_whole_tag(tag, length, "<br>") ? TagKind::line_break : TagKind::other;
  }
  return TagKind::other;
}

void scan_help_file(IndexRun& run) {
  const char* name = run.settings.help_file_name.c_str();
  FileHandle help(platform_fopen(name, "rb"));
  if (!help) {
    warn("couldn't open %s", name);
    return;
  }
  write_header(run);

  constexpr size_t block_size = 1 << 20;
  std::unique_ptr<char[]> block = std::make_unique_for_overwrite<char[]>(block_size);
  ScanState state;
  size_t n;
  while ((n = std::fread(block.get(), 1, block_size, help.get())) > 0)
    scan_block(run, state, block.get(), block.get() + n);
  // A tag still open at the end of the file is dropped; a read error counts
  // as the end, which also ends a heading left open.
  end_heading(run, state);
}
