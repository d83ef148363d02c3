// A small program for the tests of run_program: it reports what it was
// given. Standard output: one line per argument in brackets, the current
// folder, the variable KIT_PROBE and all of standard input; standard error:
// one line. The exit status is the number of arguments.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/platform.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) std::printf("[%s]\n", argv[i]);
  std::printf("cwd=%s\n", platform_current_folder().c_str());
  const char* probe = std::getenv("KIT_PROBE");
  std::printf("KIT_PROBE=%s\n", probe ? probe : "(unset)");
  std::string input;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, stdin)) > 0;) input.append(buf, n);
  std::printf("input=%s\n", input.c_str());
  std::fputs("to standard error\n", stderr);
  return argc - 1;
}
