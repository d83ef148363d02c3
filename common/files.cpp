/*
 * Wraps stdio so that a failed open, write or close ends in a RunFailure with exit_file_failed.
 */
#include "common/files.h"

#include <cstring>

#include "common/failure.h"
#include "common/messages.h"
#include "common/platform.h"

FileHandle open_file(const char* path, const char* mode) {
  FileHandle f(platform_fopen(path, mode));
  if (!f) fail_quietly(exit_file_failed, "couldn't open %s for %s.", path, mode);
  return f;
}

bool file_exists(const char* path) { return platform_exists(path); }

char* read_line_stripped(char* buffer, int size, FILE* stream) {
  if (!std::fgets(buffer, size, stream)) return nullptr;
  // No line feed is found in a piece of an overlong line or an unterminated last line.
  if (char* lf = std::strchr(buffer, '\n')) *lf = '\0';
  return buffer;
}

void close_checked(FileHandle stream, const char* path) {
  // Released because the handle's deleter would discard the result of fclose.
  FILE* f = stream.release();
  // Read before fclose, after which f is invalid; fclose can still fail while writing out buffered
  // data.
  bool failed = std::ferror(f) != 0;
  if (std::fclose(f) != 0) failed = true;
  if (failed) throw RunFailure(exit_file_failed, std::string("couldn't write ") + path + "\n", false);
}

void flush_checked(FILE* stream, const char* name) {
  if (std::fflush(stream) != 0 || std::ferror(stream))
    throw RunFailure(exit_file_failed, std::string("couldn't write ") + name + "\n", false);
}
