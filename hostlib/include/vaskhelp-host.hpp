// C++ interface of libvaskhelp-host, over its C functions (vaskhelp-host.h),
// header only: vaskhelp::Host owns one host object and frees it when it goes
// out of scope. Failures come back as a Status, never as exceptions (only a
// failed allocation in the constructor throws std::bad_alloc); message()
// says what went wrong.
//
//   vaskhelp::Host help("MyApp Help", "/usr/share/myapp/help/myapp.htm");
//   if (help.showTopic("Main Screen", 5000) != vaskhelp::Status::ok)
//     std::cerr << help.message() << '\n';
#ifndef VASKHELP_HOST_HPP
#define VASKHELP_HOST_HPP

#include <vaskhelp-host.h>

#include <new>
#include <string>
#include <utility>

namespace vaskhelp {

enum class Status : int {
  ok = VASKHELP_HOST_OK,
  pending = VASKHELP_HOST_PENDING,
  noViewer = VASKHELP_HOST_NO_VIEWER,
  noHelp = VASKHELP_HOST_NO_HELP,
  noIndex = VASKHELP_HOST_NO_INDEX,
  noNumbers = VASKHELP_HOST_NO_NUMBERS,
  noControl = VASKHELP_HOST_NO_CONTROL,
  badValue = VASKHELP_HOST_BAD_VALUE,
  startFailed = VASKHELP_HOST_START_FAILED,
  writeFailed = VASKHELP_HOST_WRITE_FAILED,
  ended = VASKHELP_HOST_ENDED,
  noMemory = VASKHELP_HOST_NO_MEMORY,
};

// ok and pending are successes (the request was written); the rest failures.
inline bool succeeded(Status status) { return static_cast<int>(status) >= 0; }

inline const char* statusText(Status status) { return vaskhelp_host_status_text(static_cast<int>(status)); }

class Host {
 public:
  explicit Host(const std::string& title) : host_(vaskhelp_host_new(title.c_str())) {
    if (!host_) throw std::bad_alloc();
  }
  // With the help file; its .idx and .num beside it unless set otherwise.
  Host(const std::string& title, const std::string& helpFile) : Host(title) {
    if (!succeeded(setHelpFile(helpFile))) throw std::bad_alloc();
  }
  ~Host() { vaskhelp_host_free(host_); }
  // A moved-from Host may only be assigned to or destroyed.
  Host(Host&& other) noexcept : host_(std::exchange(other.host_, nullptr)) {}
  Host& operator=(Host&& other) noexcept {
    std::swap(host_, other.host_);
    return *this;
  }
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  Status setViewer(const std::string& path) { return Status(vaskhelp_host_set_viewer(host_, path.c_str())); }
  Status setHelpFile(const std::string& path) {
    return Status(vaskhelp_host_set_help_file(host_, path.c_str()));
  }
  Status setIndexFile(const std::string& path) {
    return Status(vaskhelp_host_set_index_file(host_, path.c_str()));
  }
  Status setNumbersFile(const std::string& path) {
    return Status(vaskhelp_host_set_numbers_file(host_, path.c_str()));
  }
  Status setControlFile(const std::string& path) {
    return Status(vaskhelp_host_set_control_file(host_, path.c_str()));
  }
  Status setPollInterval(int milliseconds) {
    return Status(vaskhelp_host_set_poll_interval(host_, milliseconds));
  }
  Status setAutostart(bool on) { return Status(vaskhelp_host_set_autostart(host_, on ? 1 : 0)); }

  Status check() { return Status(vaskhelp_host_check(host_)); }
  Status start() { return Status(vaskhelp_host_start(host_)); }
  // Timeouts in milliseconds: 0 does not wait, a negative one waits without limit.
  Status showTopic(const std::string& topic, int timeoutMs = 0) {
    return Status(vaskhelp_host_show_topic(host_, topic.c_str(), timeoutMs));
  }
  Status showNumber(int number, int timeoutMs = 0) {
    return Status(vaskhelp_host_show_number(host_, number, timeoutMs));
  }
  Status close(int timeoutMs = 0) { return Status(vaskhelp_host_close(host_, timeoutMs)); }
  Status wait(int timeoutMs) { return Status(vaskhelp_host_wait(host_, timeoutMs)); }
  bool isRunning() { return vaskhelp_host_is_running(host_) != 0; }

  // The last failure in one line, or "".
  std::string message() const { return vaskhelp_host_message(host_); }
  vaskhelp_host* handle() { return host_; }

 private:
  vaskhelp_host* host_;
};

}  // namespace vaskhelp

#endif  // VASKHELP_HOST_HPP
