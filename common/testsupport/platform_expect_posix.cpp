// The test support's platform calls on POSIX.
#include "common/testsupport/platform_expect.h"

#include <sys/stat.h>

#include <cstdlib>

namespace kittest {

void set_env(const char* name, const char* value) { setenv(name, value, 1); }
void unset_env(const char* name) { unsetenv(name); }
void reset_time_zone() { tzset(); }
time_t utc_seconds(struct tm* t) { return timegm(t); }

struct tm utc_time(time_t seconds) {
  struct tm t {};
  gmtime_r(&seconds, &t);
  return t;
}

bool make_fifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

void make_hidden(const std::filesystem::path&) {}

HeldOpen::HeldOpen(const std::filesystem::path&) {}
HeldOpen::~HeldOpen() = default;

}  // namespace kittest
