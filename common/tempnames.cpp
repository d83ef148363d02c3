#include "common/tempnames.h"

#include <cstdio>
#include <cstring>

#include "common/files.h"
#include "common/messages.h"
#include "common/platform.h"

namespace {

constexpr int name_size = 512;
constexpr int counter_letters = 7;

// The odometer: seven capital letters, a tilde and the extension. It keeps
// its value for the whole run.
char temp_name[name_size] = "AAAAAAA~.Q~Z";

void advance_counter() {
  for (int i = counter_letters - 1; i >= 0; --i) {
    if (temp_name[i] < 'Z') {
      ++temp_name[i];
      return;
    }
    temp_name[i] = 'A';
  }
  complain(exit_fatal, "Ran out of temp names!?");
}

}  // namespace

char* new_temp_name(const char* extension) {
  if (extension) {
    std::snprintf(temp_name + counter_letters + 1, name_size - counter_letters - 1, "%s",
                  extension);
  }
  while (file_exists(temp_name)) advance_counter();
  char* name = static_cast<char*>(alloc_or_die(name_size));
  std::memcpy(name, temp_name, name_size);
  touch_file(name);
  return name;
}

char* backup_name_for(const char* path) {
  size_t length = std::strlen(path);
  size_t name_start = 0;
  for (size_t i = 0; i < length; ++i)
    if (platform_is_separator(path[i])) name_start = i + 1;
  const char* dot = std::strrchr(path + name_start, '.');
  size_t keep = dot ? size_t(dot - path) : length;
  char* backup = static_cast<char*>(alloc_or_die(keep + std::strlen(backup_extension) + 1));
  std::memcpy(backup, path, keep);
  std::strcpy(backup + keep, backup_extension);
  std::remove(backup);
  return backup;
}
