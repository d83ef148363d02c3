// One way for the console tools to report problems and stop.
#pragma once

#include <cstddef>
#include <cstdio>

// Exit statuses shared by the console programs.
enum ExitStatus {
  exit_ok = 0,
  exit_fatal = 1,      // a groomer fatal complaint, after the Enter wait
  exit_open_failed = 3,
  exit_no_memory = 7,
  exit_usage = 17,
};

// The stream `complain` writes to; each program points it at stderr first.
extern FILE* message_stream;

// Writes the formatted text and a line feed to the message stream. With code
// 0 it returns -1. Otherwise it writes " (press enter)", waits for one line of
// standard input (returning at once at end of input) and ends the process
// with that code.
int complain(int code, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Opens the path with the stdio mode text (text mode unless it holds 'b'),
// stores the stream in *where and returns it. On failure writes
// "couldn't open %s for %s." to stderr and ends the process with status 3.
FILE* open_or_die(FILE** where, const char* path, const char* mode);

// A zero-filled block the caller frees with free(); on failure writes
// "ran out of memory." to stderr and ends the process with status 7.
void* alloc_or_die(std::size_t size);
