#include "groomer/replace_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/messages.h"
#include "common/platform.h"
#include "common/tempnames.h"
#include "common/textscan.h"

namespace fs = std::filesystem;

namespace {

// The key under which a file's backup is remembered: the same file named
// as "a.htm" and "./a.htm" is one file.
std::string file_key(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  if (ec) return path;
  return p.lexically_normal().string();
}

void copy_permissions(const std::string& from, const std::string& to) {
  std::error_code ec;
  const fs::perms perms = fs::status(from, ec).permissions();
  if (!ec) fs::permissions(to, perms, ec);
}

bool ends_with_nocase(const std::string& text, const char* tail) {
  const std::size_t n = std::char_traits<char>::length(tail);
  if (text.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (ascii_lower(text[text.size() - n + i]) != ascii_lower(tail[i])) return false;
  return true;
}

}  // namespace

std::string backup_name_candidate(const std::string& path) {
  std::size_t name_start = 0;
  for (std::size_t i = 0; i < path.size(); ++i)
    if (platform_is_separator(path[i])) name_start = i + 1;
  const std::size_t dot = path.rfind('.');
  const std::size_t stem_end =
      (dot != std::string::npos && dot >= name_start) ? dot : path.size();
  return path.substr(0, stem_end) + backup_extension;
}

bool is_kit_scratch_file(const std::string& path) {
  return ends_with_nocase(path, backup_extension) || ends_with_nocase(path, temp_extension);
}

void replace_with_backup(GroomRun& run, const std::string& path, const std::string& temp) {
  const std::string key = file_key(path);
  if (run.backups.count(key)) {
    // The backup already holds this file's content from before the run.
    copy_permissions(path, temp);
    if (!platform_move_file(temp.c_str(), path.c_str()))
      complain(exit_fatal, "couldn't move %s to %s (%s stays as it was)", temp.c_str(),
               path.c_str(), path.c_str());
    return;
  }

  std::string backup = backup_name_candidate(path);
  if (run.backup_names.count(file_key(backup))) {
    backup = path + backup_extension;
    std::remove(backup.c_str());
  } else {
    std::free(backup_name_for(path.c_str()));  // deletes an older backup
    std::remove(backup.c_str());
  }

  copy_permissions(path, temp);
  if (!platform_move_file(path.c_str(), backup.c_str())) {
    std::remove(temp.c_str());
    complain(exit_fatal, "couldn't move %s to %s (%s stays as it was)", path.c_str(),
             backup.c_str(), path.c_str());
  }
  run.backups[key] = file_key(backup);
  run.backup_names.insert(run.backups[key]);
  if (!platform_move_file(temp.c_str(), path.c_str())) {
    if (platform_move_file(backup.c_str(), path.c_str())) {
      run.backup_names.erase(run.backups[key]);
      run.backups.erase(key);
      complain(exit_fatal, "couldn't move %s to %s (%s stays as it was)", temp.c_str(),
               path.c_str(), path.c_str());
    }
    complain(exit_fatal, "couldn't move %s to %s (the original of %s is %s)", temp.c_str(),
             path.c_str(), path.c_str(), backup.c_str());
  }
  copy_permissions(backup, path);
}
