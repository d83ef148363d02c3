#include "groomer/replace_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/ascii.h"
#include "common/failure.h"
#include "common/messages.h"
#include "common/platform.h"
#include "common/tempnames.h"

namespace fs = std::filesystem;

std::string file_key(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  if (ec) return platform_name_key(path);
  return platform_name_key(p.lexically_normal().string());
}

namespace {

void copy_permissions(const std::string& from, const std::string& to) {
  std::error_code ec;
  const fs::perms perms = fs::status(from, ec).permissions();
  if (!ec) fs::permissions(to, perms, ec);
}

}  // namespace

bool is_kit_scratch_file(const std::string& path) {
  return ascii_ends_with_nocase(path, backup_extension) || ascii_ends_with_nocase(path, temp_extension);
}

Placed put_in_place(GroomRun& run, const std::string& path, const FileState& read_as,
                    const std::string& temp) {
  const auto unchanged = [&] { return same_file_unchanged(platform_name_state(path.c_str()), read_as); };
  if (!unchanged()) {
    std::remove(temp.c_str());
    return Placed::page_changed;
  }
  const std::string key = file_key(path);
  if (!run.backups.count(key)) {
    // The first replacement in this run: the backup takes the file's
    // content while the file itself stays in place, so that the name holds
    // the old content until the rename below puts the new one there.
    std::string backup = backup_name_for(path);
    if (run.backup_names.count(file_key(backup))) backup = path + backup_extension;
    std::remove(backup.c_str());  // a backup from an earlier run
    if (!platform_keep_copy(path.c_str(), backup.c_str())) {
      const std::string reason = platform_error_text();
      std::remove(temp.c_str());
      fail(exit_fatal, "couldn't move %s to %s: %s (%s stays as it was)", path.c_str(), backup.c_str(),
           reason.c_str(), path.c_str());
    }
    // Another program may have put a new file in the page's place since
    // the look above: then the backup holds that one, and it goes.
    if (!unchanged()) {
      std::remove(backup.c_str());
      std::remove(temp.c_str());
      return Placed::page_changed;
    }
    run.backups[key] = file_key(backup);
    run.backup_names.insert(run.backups[key]);
  }
  // Otherwise the backup already holds this file's content from before the
  // run. The owner first: giving a file away clears its set-id bits.
  platform_give_owner(temp.c_str(), read_as);
  copy_permissions(path, temp);
  if (!platform_move_file(temp.c_str(), path.c_str())) {
    const std::string reason = platform_error_text();
    std::remove(temp.c_str());
    fail(exit_fatal, "couldn't move %s to %s: %s (%s stays as it was)", temp.c_str(), path.c_str(),
         reason.c_str(), path.c_str());
  }
  return Placed::yes;
}

void flush_folders_of(const std::string& path, const std::string& temp) {
  // The new names last before the run says the file was updated.
  // Temporary names have no folder part: the temporary file's folder is
  // another one only when the path names a folder.
  const bool path_elsewhere = std::any_of(path.begin(), path.end(), platform_is_separator);
  if (!platform_sync_folder_of(path.c_str()) || (path_elsewhere && !platform_sync_folder_of(temp.c_str()))) {
    const std::string reason = platform_error_text();
    fail(exit_fatal, "couldn't flush the folder of %s to the disk: %s", path.c_str(), reason.c_str());
  }
}
