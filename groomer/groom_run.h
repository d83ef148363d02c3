// What lives for a whole qzwrap run, across files: the settings, the
// temporary names, the backups written, the blank-line squeeze and the
// memory of the page buffers. Everything mutable of a run is here, in the
// page the file loop holds (page_file.h) or in the per-pass GroomState.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "common/tempnames.h"
#include "groomer/groom_settings.h"
#include "groomer/pending_replacements.h"

// The two buffers a page is groomed in. They take turns: text holds the
// page's bytes as loaded; the trim pass builds its result in spare and
// trades it for text when it changed something; the rewrite pass reads
// text and writes its output into spare. So a page is held at most twice,
// and the buffers keep their memory from page to page.
struct PageBuffers {
  std::string text;
  std::string spare;
};

struct GroomRun {
  GroomSettings options;
  // The odometer of temporary names: one counter for the whole run, so a
  // name once skipped is not tried again.
  TempNames temp_names;
  bool after_line_end = false;   // a line feed was read, nothing printable since
  bool crlf_squeeze_on = false;  // the blank-line squeeze acts
  // The backup written in this run for each file, and the set of those
  // backup names.
  std::map<std::string, std::string> backups;
  std::set<std::string> backup_names;
  // Groomed pages whose new content waits in temporary files to be put in
  // place together (replace_batch.h).
  PendingReplacements pending;
  PageBuffers buffers;
  // The folders whose stale scratch files this run has removed
  // (stale_scratch.h), by file_key.
  std::set<std::string> swept_folders;
  // Pages left as they are because another program changed them while this
  // run worked on them: the run ends with status 1.
  std::size_t pages_left_changed = 0;
};

// A file whose first line end is a lone line feed keeps line feeds; any
// other (carriage return and line feed, or no line feed at all) gets
// carriage return and line feed.
inline std::string_view line_end_of(std::string_view text) {
  const std::size_t lf = text.find('\n');
  if (lf != std::string_view::npos && (lf == 0 || text[lf - 1] != '\r')) return "\n";
  return "\r\n";
}
