// What lives for a whole qzwrap run, across files: the settings, the
// temporary names, the backups written, the blank-line squeeze and the
// buffers of the current file. Everything mutable of a run is here or in the
// per-pass GroomState.
#pragma once

#include <map>
#include <set>
#include <string>

#include "common/tempnames.h"
#include "groomer/groom_options.h"

struct GroomRun {
  GroomOptions options;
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

  // The current file, read once for both passes. After a trim that changed
  // something, source holds the trim pass's result as a text stream would
  // write it (CR LF line ends): the bytes the rewrite pass reads and the
  // file's new content should the rewrite change nothing. The trim pass
  // builds its result in trim_buffer and trades it for source. The buffers
  // keep their memory from file to file.
  bool source_loaded = false;
  std::string source;
  std::string trim_buffer;
  std::string output;
};
