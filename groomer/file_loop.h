// Grooming every file a pattern names.
#pragma once

#include <string>

#include "groomer/groom_run.h"

// Both passes over every file the pattern matches, in name order, except the
// kit's own backup and temporary files; "no %s" on the message stream when
// there is none. Each page is loaded, trimmed, rewritten and decided upon
// in turn (groom_page), under the lock of its folder: a second run that
// reaches a folder while another works in it says so and waits. Replaced
// files go in place in batches (replace_batch.h); finish_pending puts the
// last one in place at the end of the run.
void groom_pattern(GroomRun& run, const std::string& pattern);

// One page: loaded once; the trim pass (not with -d or -t-); the rewrite
// pass; the decision, carried out. A page that cannot be had whole ends the
// run when the trim pass is to run ("couldn't open %s for r.", status 3),
// and is otherwise reported ("couldn't open %s") and passed over. With -k
// the trim pass's unchanged result stays in a temporary file.
void groom_page(GroomRun& run, const std::string& path);
