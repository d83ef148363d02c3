// Reading the current file once for both passes.
#pragma once

#include <string>

#include "groomer/groom_run.h"

// Reads the file's bytes into run.source (keeping the buffer's memory) and
// marks them loaded; false when the file cannot be opened or read.
bool load_source(GroomRun& run, const std::string& path);
