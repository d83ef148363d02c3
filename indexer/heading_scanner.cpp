#include "indexer/heading_scanner.h"

#include <cstring>

#include "common/messages.h"
#include "common/platform.h"
#include "common/textscan.h"
#include "indexer/anchor_check.h"
#include "indexer/frames.h"
#include "indexer/index_file.h"

namespace {

// A tag counts when it closes within this many bytes after its '<'.
constexpr int tag_body_limit = 201;

bool starts_nocase(const char* text, const char* prefix) {
  for (; *prefix; ++text, ++prefix)
    if (ascii_lower(*text) != ascii_lower(*prefix)) return false;
  return true;
}

bool equals_nocase(const char* text, const char* other) {
  return std::strlen(text) == std::strlen(other) && starts_nocase(text, other);
}

struct ScanState {
  int level = 0;
  char tag[tag_body_limit + 2] = {};  // '<', the body up to its '>', a zero
  int tag_length = 0;
  bool in_tag = false;
};

void deliver(const IndexRun& run, const IndexEntry& entry) {
  if (run.settings.frames) frames_entry(run, entry);
  write_entry(run, entry);
  if (run.check_file) check_entry(run, entry);
}

// An anchor tag gives an entry when its name stands in double quotes after
// "name" and "=" (three plain searches, wherever they match).
void anchor_tag(const IndexRun& run, ScanState& s) {
  if (s.level == 0 && !run.settings.any_anchor) return;
  char* name = find_text_nocase(s.tag, "name");
  if (!name) return;
  char* equals = find_text_nocase(name, "=");
  if (!equals) return;
  char* quote = std::strchr(equals, '"');
  if (!quote) return;
  char* text = quote + 1;
  if (*text == '_' && run.settings.underscore_exclusion) return;
  char* end = std::strchr(text, '"');
  if (!end) return;
  *end = '\0';
  for (char* c = text; *c; ++c)
    if (*c == '_') *c = ' ';
  deliver(run, IndexEntry{text, s.level ? s.level : 4});
}

void finish_tag(const IndexRun& run, ScanState& s) {
  switch (classify_tag(s.tag)) {
    case TagKind::anchor: anchor_tag(run, s); break;
    case TagKind::heading1: s.level = 1; break;
    case TagKind::heading2: s.level = 2; break;
    case TagKind::heading3: s.level = 3; break;
    case TagKind::other: break;
    default: s.level = 0; break;
  }
}

// Runs the tag reader over one block of the file.
void scan_block(const IndexRun& run, ScanState& s, const char* p, const char* end) {
  while (p < end) {
    if (!s.in_tag) {
      p = static_cast<const char*>(std::memchr(p, '<', size_t(end - p)));
      if (!p) return;
      s.in_tag = true;
      s.tag[0] = '<';
      s.tag_length = 1;
      ++p;
      continue;
    }
    // Append up to the '>' or up to the limit, whichever comes first.
    size_t room = size_t(tag_body_limit + 1 - s.tag_length);
    size_t avail = std::min(room, size_t(end - p));
    const char* close = static_cast<const char*>(std::memchr(p, '>', avail));
    size_t take = close ? size_t(close - p) + 1 : avail;
    std::memcpy(s.tag + s.tag_length, p, take);
    s.tag_length += int(take);
    p += take;
    if (close) {
      s.tag[s.tag_length] = '\0';
      s.in_tag = false;
      finish_tag(run, s);
    } else if (s.tag_length == tag_body_limit + 1) {
      s.in_tag = false;  // too long: dropped, reading goes on after it
    }
  }
}

}  // namespace

TagKind classify_tag(const char* tag) {
  if (starts_nocase(tag, "<A")) return TagKind::anchor;
  if (starts_nocase(tag, "<H1")) return TagKind::heading1;
  if (starts_nocase(tag, "<H2")) return TagKind::heading2;
  if (starts_nocase(tag, "<H3")) return TagKind::heading3;
  if (starts_nocase(tag, "</H1")) return TagKind::heading1_end;
  if (starts_nocase(tag, "</H2")) return TagKind::heading2_end;
  if (starts_nocase(tag, "</H3")) return TagKind::heading3_end;
  if (equals_nocase(tag, "<p>")) return TagKind::paragraph;
  if (equals_nocase(tag, "</p>")) return TagKind::paragraph_end;
  if (equals_nocase(tag, "<br>")) return TagKind::line_break;
  return TagKind::other;
}

void scan_help_file(const IndexRun& run) {
  FILE* help = platform_fopen(run.settings.help_file_name.c_str(), "rb");
  if (!help) {
    complain(0, "couldn't open %s", run.settings.help_file_name.c_str());
    return;
  }
  write_header(run);

  static char block[1 << 16];
  ScanState state;
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, help)) > 0)
    scan_block(run, state, block, block + n);
  // A tag still open at the end of the file is dropped; a read error counts
  // as the end. The help file stays open until the program ends.
}
