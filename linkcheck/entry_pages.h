// Entry pages under the site rules (-s): pages that no page links by
// design, so that the orphan search does not list them as unused: the
// pages the author names (--entry=, a site's index.html, say), and the
// frame page of a frames version that tocmaker wrote, which opens the help
// for a browser and links its index page and the help file.
#pragma once

#include <string>

#include "linkcheck/refscout_run.h"

// True when the file begins as tocmaker's frame page does: the lines
// "<html>", "<head>", "<title>...</title>", "</head>",
// "<frameset cols=\"...\">" and "  <frame src=\"...\"> <frame src=\"...\"
// name=\"help\">".
bool is_tocmaker_frame_page(const std::string& path);

// True when the candidate of the orphan search is an entry page of the run
// (none without the site rules).
bool is_entry_page(const RefscoutRun& run, const std::string& candidate);
