// How the console tools end a run that cannot go on.
//
// Library code never ends the process. A stage that cannot go on throws a
// RunFailure carrying the exit status and the exact bytes of the last
// message; each program's main hands its whole run to run_main, which writes
// that message, waits for Enter where the message asks for it, and gives the
// status back for main to return.
#pragma once

#include <exception>
#include <string>

class RunFailure : public std::exception {
 public:
  // text is written as it is (no line end is added); with wait_for_enter
  // " (press enter)" follows and one line of standard input is read.
  RunFailure(int status, std::string text, bool wait_for_enter)
      : status_(status), text_(std::move(text)), wait_for_enter_(wait_for_enter) {}

  int status() const { return status_; }
  const std::string& text() const { return text_; }
  bool waits_for_enter() const { return wait_for_enter_; }
  // Called through std::exception, where no caller names it.
  // cppcheck-suppress unusedFunction
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  int status_;
  std::string text_;
  bool wait_for_enter_;
};

// The fatal complaint: the formatted text and a line feed, then the Enter
// wait, ending the run with status.
[[noreturn]] void fail(int status, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A failure whose text is written as formatted, without a line feed and
// without the Enter wait ("couldn't open x for w.").
[[noreturn]] void fail_quietly(int status, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Writes the failure's message to standard error, waits for Enter when it
// asks for it (end of input returns at once, so nothing hangs without a
// terminal) and gives its exit status.
int report_failure(const RunFailure& failure);

// The failure of a run that ran out of memory: "ran out of memory.", status 7.
RunFailure out_of_memory_failure();

// Runs a program's whole run: body() gives the exit status; a RunFailure or
// an exhausted memory is reported here and its status given instead.
template <class Body>
int run_main(Body&& body) {
  try {
    try {
      return body();
    } catch (const std::bad_alloc&) {
      throw out_of_memory_failure();
    }
  } catch (const RunFailure& failure) {
    return report_failure(failure);
  }
}
