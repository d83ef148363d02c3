// The checks of one reference under the site rules (-s): the same
// complaints as without them, with the reference resolved as a browser
// resolves it (see site_target.h), `id` attributes counted as marks, an
// empty reference or fragment standing for the page itself, and of two
// names that differ only in letter case the exact one found.
#pragma once

#include <string>

#include "linkcheck/complaint_sink.h"
#include "linkcheck/refscout_run.h"
#include "linkcheck/site_target.h"

// Checks one ref: (image false) or image: (image true) value of the current
// file: its letter case, then whether it leads somewhere; then tells
// lookups.reached the file it reaches.
void site_check_link(const RefscoutRun& run, bool image, const std::string& ref, const SiteLookups& lookups,
                     ComplaintSink& sink);
