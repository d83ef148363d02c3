// Putting a complete temporary file in the place of the file it rewrites,
// with the file's content from before the run kept under its backup name.
#pragma once

#include <string>

#include "groomer/groom_run.h"

// Replaces path by temp. The first replacement of a file in a run moves the
// file to its backup name (backup_name_for) first, replacing an older
// backup; a later one replaces it directly, so the backup keeps the content
// from before the run. A backup name that this run already used for another
// file gives way to the whole name plus ".b~k". When a move fails the
// original stays in place (or is put back) and the run ends with status 1.
void replace_with_backup(GroomRun& run, const std::string& path, const std::string& temp);

// True for the kit's own backup and temporary files, which are never groomed.
bool is_kit_scratch_file(const std::string& path);
