// Putting a complete temporary file in the place of the file it rewrites,
// with the file's content from before the run kept under its backup name.
#pragma once

#include <string>

#include "groomer/groom_run.h"

// What became of a replacement.
enum class Placed {
  yes,           // the new content is in place, the old one in the backup
  page_changed,  // the page is no longer the file that was read: left as it is
};

// Replaces the page at path, which was read as read_as, by temp. First the
// page must still be the file that was read, unchanged (device, inode, size,
// modification time): else the temporary file is removed and the page left
// to whoever changed it. The first replacement of a file in a run then
// gives its backup name (backup_name_for) the file's content, by a hard
// link or a copy, replacing an older backup, and looks once more that the
// page is unchanged; a later one replaces the file directly, so the backup
// keeps the content from before the run. A backup name that this run
// already used for another file gives way to the whole name plus ".b~k".
// The new content gets the page's owner and group (where the process may)
// and its permission bits, and replaces it by one rename, so its name
// holds the old or the new content at every instant. When the backup or
// the move fails, the file stays exactly as it was, the temporary file is
// removed and the run ends with status 1, the system's reason in the
// message. flush_folders_of then flushes the folders to the disk, and ends
// the run when the disk reports an error; replacements put in place
// together share one flush.
Placed put_in_place(GroomRun& run, const std::string& path, const FileState& read_as,
                    const std::string& temp);
void flush_folders_of(const std::string& path, const std::string& temp);

std::string file_key(const std::string& path);

// True for the kit's own backup and temporary files, which are never groomed.
bool is_kit_scratch_file(const std::string& path);
