// The one file qzwrap writes under a name the user gives, the quote map of
// -d, is never one of the pages it grooms.
#pragma once

#include "groomer/groom_run.h"

// With -d: when the map's name leads to a page that one of the patterns
// matches (under any name, through links too), ends the run before
// anything is written: "won't write %s as the quote map: it is the page
// %s.", status 3.
void refuse_map_among_pages(const GroomRun& run);
