/*
 * Turns a formatted complaint into a thrown RunFailure, and a caught one into bytes on standard
 * error and an exit status.
 */
#include "common/failure.h"

#include <cstdarg>
#include <cstdio>
#include <new>

#include "common/messages.h"
#include "common/text_format.h"

void fail(int status, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The text is built before the throw, so arguments pointing into the caller's locals need not
  // outlive the unwinding.
  std::string text = format_text_v(format, args);
  va_end(args);
  text += '\n';
  throw RunFailure(status, std::move(text), true);
}

void fail_quietly(int status, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = format_text_v(format, args);
  va_end(args);
  throw RunFailure(status, std::move(text), false);
}

int report_failure(const RunFailure& failure) {
  // Written by size, not as a format, so a '%' in the text comes out as it is.
  std::fwrite(failure.text().data(), 1, failure.text().size(), stderr);
  if (failure.waits_for_enter()) {
    std::fputs(" (press enter)", stderr);
    std::fflush(stderr);
    // One line, or four characters, of standard input.
    char answer[5];
    if (!std::fgets(answer, sizeof answer, stdin)) {
      // nothing to read: go on and end
    }
  }
  std::fflush(stderr);
  return failure.status();
}

RunFailure out_of_memory_failure() { return RunFailure(exit_no_memory, "ran out of memory.", false); }
