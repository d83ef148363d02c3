// Reading the current file once for both passes.
#pragma once

#include <string>

#include "groomer/groom_run.h"

enum class LoadResult { loaded, cannot_open, cannot_read };

// Reads the file's bytes into run.source (keeping the buffer's memory, and
// taking no more than the file needs), notes its line end in run.line_end
// and marks it loaded.
LoadResult load_source(GroomRun& run, const std::string& path);
