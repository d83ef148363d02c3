// qzwrap: grooms HTML source files in place.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "common/messages.h"
#include "groomer/groom_file.h"

namespace {

void out_of_memory() {
  std::fputs("ran out of memory.", stderr);
  std::exit(exit_no_memory);
}

}  // namespace

int main(int argc, char** argv) {
  message_stream = stderr;
  std::set_new_handler(out_of_memory);
  GroomRun run;
  const std::vector<std::string> patterns = parse_command_line(argc, argv, run.options);
  for (const std::string& pattern : patterns) groom_pattern(run, pattern);
  return exit_ok;
}
