/*
 * Formats warnings straight onto one shared stream, which message_stream can redirect.
 */
#include "common/messages.h"

#include <cstdarg>

FILE* message_stream = stderr;

void warn(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(message_stream, format, args);
  va_end(args);
  std::fputc('\n', message_stream);
}
