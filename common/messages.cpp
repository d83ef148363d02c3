#include "common/messages.h"

#include "common/platform.h"

#include <cstdarg>
#include <cstdlib>

FILE* message_stream = stderr;

int complain(int code, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(message_stream, format, args);
  va_end(args);
  std::fputc('\n', message_stream);
  if (code == 0) return -1;

  std::fputs(" (press enter)", message_stream);
  std::fflush(message_stream);
  // One line, or four characters, of standard input; end of input returns
  // at once, so nothing hangs without a terminal.
  char answer[5];
  if (!std::fgets(answer, sizeof answer, stdin)) {
    // nothing to read: go on and end
  }
  std::exit(code);
}

FILE* open_or_die(FILE** where, const char* path, const char* mode) {
  FILE* f = platform_fopen(path, mode);
  if (!f) {
    std::fprintf(stderr, "couldn't open %s for %s.", path, mode);
    std::exit(exit_open_failed);
  }
  if (where) *where = f;
  return f;
}

void* alloc_or_die(std::size_t size) {
  void* block = std::calloc(size ? size : 1, 1);
  if (!block) {
    std::fputs("ran out of memory.", stderr);
    std::exit(exit_no_memory);
  }
  return block;
}
