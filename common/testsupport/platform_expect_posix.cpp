// The test support's platform calls on POSIX.
#include "common/testsupport/platform_expect.h"

#include <sys/stat.h>

#include <cstdlib>
#include <iterator>
#include <stdexcept>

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

long open_descriptors() {
  // The iterator's own descriptor on the folder is counted too, so compare two counts instead of
  // reading one as exact.
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                       std::filesystem::directory_iterator());
}

bool make_fifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

void make_hidden(const std::filesystem::path&) {}

FILE* bytes_stream(const std::string& bytes) {
  // A memory stream cannot be empty.
  if (bytes.empty()) return std::fopen("/dev/null", "rb");
  // The mode only reads, so casting const away lets nothing be written.
  return fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
}

// stream_ is initialised first, and the initialisers of buffer_ and size_ run after the open; the
// values that count are those fclose stores later.
WrittenBytes::WrittenBytes() : stream_(open_memstream(&buffer_, &size_)) {
  if (!stream_) throw std::runtime_error("open_memstream failed");
}

WrittenBytes::~WrittenBytes() {
  if (stream_) std::fclose(stream_);
  std::free(buffer_);
}

std::string WrittenBytes::finish() {
  // Closing brings buffer_ and size_ up to date, so it must precede the copy; the destructor frees
  // the buffer.
  std::fclose(stream_);
  stream_ = nullptr;
  return std::string(buffer_, size_);
}

HeldOpen::HeldOpen(const std::filesystem::path&) {}
HeldOpen::~HeldOpen() = default;

}  // namespace kittest
