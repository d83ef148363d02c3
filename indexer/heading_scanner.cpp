#include "indexer/heading_scanner.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "common/messages.h"
#include "common/platform.h"
#include "indexer/deliver_entry.h"
#include "indexer/index_file.h"
#include "indexer/readable_scan.h"
#include "indexer/tag_attributes.h"
#include "indexer/tag_stream.h"

namespace {

// An entry named by an id attribute of the open heading, or of an <a>
// inside it, waiting for the heading's end.
struct IdEntry {
  std::string text;
  int level;
};

struct ScanState {
  int level = 0;
  char tag[longest_tag + 1] = {};  // an anchor tag to take apart, and a zero
  // The heading now open: an <a name> in it takes precedence over its ids,
  // so they are delivered only when it ends without one.
  bool heading_named = false;
  std::vector<IdEntry> heading_ids;
};

// An anchor tag gives an entry when its name stands in double quotes after
// "name" and "=" (three plain searches, wherever they match). Gives true
// when the tag names an anchor that way, whether or not that makes an entry.
bool anchor_tag(IndexRun& run, ScanState& s) {
  if (s.level == 0 && !run.settings.any_anchor) return false;
  std::string_view name;
  const AnchorName named = find_anchor_name(s.tag, name);
  if (named == AnchorName::none) return false;
  if (!name.empty() && name[0] == '_' && run.settings.underscore_exclusion) return true;
  if (named == AnchorName::unterminated) return true;
  char* text = s.tag + (name.data() - s.tag);
  text[name.size()] = '\0';
  for (char* c = text; c < text + name.size(); ++c) *c = *c == '_' ? ' ' : *c;  // no NUL before the end
  deliver_entry(run, IndexEntry{text, s.level ? s.level : 4});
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
    for (const IdEntry& entry : s.heading_ids)
      deliver_entry(run, IndexEntry{entry.text.c_str(), entry.level});
  s.heading_ids.clear();
  s.heading_named = false;
}

void start_heading(IndexRun& run, ScanState& s, int level, const char* tag, size_t length) {
  end_heading(run, s);
  s.level = level;
  const char* names[] = {"h1", "h2", "h3"};
  if (tag_opens_element(tag, length, names[level - 1])) {
    ++run.scan.headings;
    keep_heading_id(run, s, tag, length);
  }
}

// Applies a finished tag of `length` bytes, from its '<' to its '>'. Only an
// anchor that can give an entry is copied into the tag buffer.
void finish_tag(IndexRun& run, ScanState& s, const char* tag, size_t length) {
  // Outside every heading nothing is open, so only the start of a heading
  // (and, with -a, an anchor) changes anything: the rest of the tags, most
  // of them, end here.
  if (s.level == 0 && !run.settings.any_anchor && (tag[1] | 0x20) != 'h') return;
  switch (classify_tag(tag, length)) {
    case TagKind::anchor: {
      if (s.level == 0 && !run.settings.any_anchor) return;
      std::memcpy(s.tag, tag, length);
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

}  // namespace

void scan_help_file(IndexRun& run) {
  const char* name = run.settings.help_file_name.c_str();
  FileHandle help(platform_fopen(name, "rb"));
  if (!help) {
    warn("couldn't open %s", name);
    return;
  }
  run.scan.help_file_opened = true;
  write_header(run);
  // The scan's index lines go to the index file when it ends, also when it
  // fails, as they would from the stream's own buffer.
  struct HandOver {
    IndexRun& run;
    ~HandOver() { flush_index_lines(run); }
  } hand_over{run};

  // Blocks small enough to stay in the processor's cache between the read
  // that fills them and the scan.
  constexpr size_t block_size = 1 << 17;
  auto read = [&](char* to, size_t room) { return std::fread(to, 1, room, help.get()); };
  if (run.settings.readable) {
    ReadableScan scan(run);
    read_tags<FastTagMarks>(
        block_size, read, [&](const char* tag, size_t length) { scan.tag(tag, length); },
        [&](const char* text, size_t length) { scan.text(text, length); });
    scan.finish();
  } else {
    ScanState state;
    read_tags<FastTagMarks>(block_size, read,
                            [&](const char* tag, size_t length) { finish_tag(run, state, tag, length); });
    // A tag still open at the end of the file is dropped; a read error
    // counts as the end, which also ends a heading left open.
    end_heading(run, state);
  }
  if (run.scan.topics == 0 && run.scan.headings > 0) {
    const char* where = run.settings.readable ? " inside or right before it" : " inside";
    const char* hint = run.settings.readable ? "" : " (-r also takes anchors right before a heading)";
    if (run.scan.headings == 1)
      warn("no topic in %s: its one heading has no anchor%s%s", name, where, hint);
    else
      warn("no topic in %s: none of its %lld headings has an anchor%s%s", name, run.scan.headings, where,
           hint);
  }
}
