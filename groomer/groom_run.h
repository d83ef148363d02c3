// What lives for a whole qzwrap run, across files: the settings, the
// temporary names, the backups written, the blank-line squeeze and the
// buffers of the current file. Everything mutable of a run is here or in the
// per-pass GroomState.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "common/tempnames.h"
#include "groomer/groom_settings.h"
#include "groomer/pending_replacements.h"

struct GroomRun {
  GroomSettings options;
  // The odometer of temporary names: one counter for the whole run, so a
  // name once skipped is not tried again.
  TempNames temp_names;
  // The trim pass changed the current file; its result waits in source
  // until the rewrite pass decides how the file is replaced.
  bool trimmed = false;
  bool after_line_end = false;   // a line feed was read, nothing printable since
  bool crlf_squeeze_on = false;  // the blank-line squeeze acts
  // The backup written in this run for each file, and the set of those
  // backup names.
  std::map<std::string, std::string> backups;
  std::set<std::string> backup_names;
  // Groomed pages whose new content waits in temporary files to be put in
  // place together (replace_batch.h).
  PendingReplacements pending;

  // The current file, read once for both passes. After a trim that changed
  // something, source holds the trim pass's result: the bytes the rewrite
  // pass reads and the file's new content should the rewrite change
  // nothing. The two buffers take turns: the trim pass builds its result in
  // spare and trades it for source, and the rewrite pass writes its output
  // into spare, so a file is held at most twice. They keep their memory
  // from file to file.
  bool source_loaded = false;
  std::string source;
  std::string spare;
  // The line end the current file's lines are written with: the file's own
  // convention (line_end_of).
  std::string_view line_end = "\r\n";
};

// A file whose first line end is a lone line feed keeps line feeds; any
// other (carriage return and line feed, or no line feed at all) gets
// carriage return and line feed.
inline std::string_view line_end_of(std::string_view text) {
  const std::size_t lf = text.find('\n');
  if (lf != std::string_view::npos && (lf == 0 || text[lf - 1] != '\r')) return "\n";
  return "\r\n";
}
