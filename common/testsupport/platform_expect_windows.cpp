// The test support's platform calls on Windows.
#include "common/testsupport/platform_expect.h"

#include <windows.h>

#include <cstdlib>
#include <stdexcept>

namespace kittest {

void set_env(const char* name, const char* value) { _putenv_s(name, value); }
void unset_env(const char* name) { _putenv_s(name, ""); }
void reset_time_zone() { _tzset(); }
time_t utc_seconds(struct tm* t) { return _mkgmtime(t); }

struct tm utc_time(time_t seconds) {
  struct tm t {};
  gmtime_s(&t, &seconds);
  return t;
}

bool make_fifo(const std::string&) { return false; }

void make_hidden(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      !SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN))
    throw std::runtime_error("cannot hide " + path.string());
}

HeldOpen::HeldOpen(const std::filesystem::path& path)
    : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
  if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path.string());
}

HeldOpen::~HeldOpen() { CloseHandle(handle_); }

}  // namespace kittest
