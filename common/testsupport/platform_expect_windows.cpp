// The test support's platform calls on Windows.
#include "common/testsupport/platform_expect.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdlib>
#include <stdexcept>

namespace kittest {

void set_env(const char* name, const char* value) { _putenv_s(name, value); }
// The C library removes a variable that is given an empty value.
void unset_env(const char* name) { _putenv_s(name, ""); }
void reset_time_zone() { _tzset(); }
time_t utc_seconds(struct tm* t) { return _mkgmtime(t); }

struct tm utc_time(time_t seconds) {
  struct tm t {};
  // Microsoft's gmtime_s takes the result first and the time second.
  gmtime_s(&t, &seconds);
  return t;
}

long open_descriptors() {
  long count = 0;
  for (int fd = 0; fd < 2048; ++fd)
    if (_get_osfhandle(fd) != -1) ++count;
  return count;
}

bool make_fifo(const std::string&) { return false; }

void make_hidden(const std::filesystem::path& path) {
  // The present attributes are read first so that adding the hidden bit keeps the others.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      !SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN))
    throw std::runtime_error("cannot hide " + path.string());
}

namespace {

// A binary read-write stream on a fresh file in the temporary folder that
// goes when the stream is closed.
FILE* temporary_stream() {
  char folder[MAX_PATH + 1];
  char name[MAX_PATH + 1];
  // With 0 as its number, GetTempFileNameA picks an unused name and creates the file, which is why
  // _open below needs no _O_CREAT. _O_TEMPORARY then deletes the file when its descriptor is
  // closed.
  if (!GetTempPathA(sizeof folder, folder) || !GetTempFileNameA(folder, "kit", 0, name))
    throw std::runtime_error("cannot make a temporary file");
  const int fd = _open(name, _O_RDWR | _O_BINARY | _O_TRUNC | _O_TEMPORARY);
  FILE* f = fd < 0 ? nullptr : _fdopen(fd, "w+b");
  if (!f) throw std::runtime_error(std::string("cannot open ") + name);
  return f;
}

}  // namespace

FILE* bytes_stream(const std::string& bytes) {
  FILE* f = temporary_stream();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  // Takes the position back to the start; without it the caller would read from the end of what
  // was just written.
  std::rewind(f);
  return f;
}

WrittenBytes::WrittenBytes() : stream_(temporary_stream()) {}

WrittenBytes::~WrittenBytes() {
  if (stream_) std::fclose(stream_);
}

std::string WrittenBytes::finish() {
  std::string bytes;
  // The bytes must be read back before fclose, because closing deletes the file. Flushing and
  // rewinding also make the switch from writing to reading valid on this one stream.
  std::fflush(stream_);
  std::rewind(stream_);
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, stream_)) > 0;) bytes.append(buf, n);
  std::fclose(stream_);
  stream_ = nullptr;
  return bytes;
}

// FILE_SHARE_DELETE is left out of the sharing flags, and that is what blocks renaming and
// deletion. If the open fails the constructor throws, so the destructor never sees an invalid
// handle.
HeldOpen::HeldOpen(const std::filesystem::path& path)
    : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
  if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path.string());
}

HeldOpen::~HeldOpen() { CloseHandle(handle_); }

}  // namespace kittest
