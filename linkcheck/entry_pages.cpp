/*
 * Recognises entry pages by two tests, the cheaper first: the candidate's key is compared with
 * those of the pages named in the settings, and only when none matches is the file opened and its
 * first six lines checked.
 */
#include "linkcheck/entry_pages.h"

#include <string_view>

#include "common/files.h"
#include "common/platform.h"
#include "linkcheck/site_keys.h"
#include "linkcheck/site_paths.h"

bool is_tocmaker_frame_page(const std::string& path) {
  FileHandle in(platform_fopen(path.c_str(), "r"));
  if (!in) return false;
  // Each line of the page's opening: how it starts and how it ends (the
  // title, the width and the pages' names are the author's).
  const struct {
    // An empty end means that the whole line must equal start.
    std::string_view start, end;
  } opening[] = {
      {"<html>", ""},
      {"<head>", ""},
      {"<title>", "</title>"},
      {"</head>", ""},
      {"<frameset cols=\"", "%,*\">"},
      {"  <frame src=\"", "\" name=\"help\">"},
  };
  char buffer[4096];
  for (const auto& line : opening) {
    if (!read_line_stripped(buffer, sizeof buffer, in.get())) return false;
    const std::string_view text(buffer);
    // The size test keeps start and end from sharing characters: the last pattern needs 14 + 14,
    // so a line of 27 whose one quote serves both is refused.
    const bool fits = line.end.empty() ? text == line.start
                                       : text.size() >= line.start.size() + line.end.size() &&
                                             text.starts_with(line.start) && text.ends_with(line.end);
    if (!fits) return false;
  }
  return true;
}

bool is_entry_page(const RefscoutRun& run, const std::string& candidate) {
  if (!run.settings.site_rules) return false;
  const std::string key = physical_key(absolute_path(run.site, candidate));
  for (const std::string& entry : run.settings.entry_pages)
    if (physical_key(absolute_path(run.site, entry)) == key) return true;
  return is_tocmaker_frame_page(candidate);
}
