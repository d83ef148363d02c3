// Reading a page once for both passes.
#pragma once

#include "groomer/groom_run.h"
#include "groomer/page_file.h"

enum class LoadResult { loaded, cannot_open, cannot_read };

// Reads the page's bytes into run.buffers.text (keeping the buffer's
// memory, and taking no more than the file needs) and notes its line end in
// the page.
LoadResult load_page(GroomRun& run, PageFile& page);
