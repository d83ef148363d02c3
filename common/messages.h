// Exit statuses and warnings of the console tools.
#pragma once

#include <cstdio>

// Exit statuses shared by the console programs.
enum ExitStatus {
  exit_ok = 0,
  exit_fatal = 1,        // a groomer fatal complaint, after the Enter wait
  exit_problems = 1,     // --strict: the run reported a problem
  exit_file_failed = 3,  // a file could not be opened or written
  exit_no_memory = 7,
  exit_usage = 17,
};

// The stream warnings go to: standard error. A process-wide setting that
// only tests point elsewhere, to capture what a stage says.
extern FILE* message_stream;

// Writes the formatted text and a line feed to the message stream; the run
// goes on. (The fatal path is `fail`, in common/failure.h.)
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
