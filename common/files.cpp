#include "common/files.h"

#include <cstdlib>
#include <cstring>

#include "common/messages.h"
#include "common/platform.h"

void touch_file(const char* path) {
  FILE* f = nullptr;
  open_or_die(&f, path, "w");
  std::fclose(f);
}

bool file_exists(const char* path) { return platform_exists(path); }

char* read_line_stripped(char* buffer, int size, FILE* stream) {
  if (!std::fgets(buffer, size, stream)) return nullptr;
  if (char* lf = std::strchr(buffer, '\n')) *lf = '\0';
  return buffer;
}

void close_or_die(FILE* stream, const char* path) {
  bool failed = std::ferror(stream) != 0;
  if (std::fclose(stream) != 0) failed = true;
  if (failed) {
    complain(0, "couldn't write %s", path);
    std::exit(exit_open_failed);
  }
}

void flush_or_die(FILE* stream, const char* name) {
  if (std::fflush(stream) != 0 || std::ferror(stream)) {
    complain(0, "couldn't write %s", name);
    std::exit(exit_open_failed);
  }
}
