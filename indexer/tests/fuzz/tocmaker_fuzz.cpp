// Fuzzes the whole tocmaker run on one help file: the heading scanner, the
// index file, the frames pages and the anchor check. The first byte picks the
// options, the second where the check file's text ends and the help file's
// begins. Beyond "no crash": every index line stays within the length one
// tag can give.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/failure.h"
#include "common/testsupport/run_program.h"
#include "indexer/make_index.h"

namespace {

void write_bytes(const char* path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path, "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

// Indentation of at most 36 blanks and a name from one tag of at most 202
// characters, less its "<a name=" and closing quote and '>'.
constexpr size_t longest_index_line = 36 + 202;

void check_index_lines(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) std::abort();
  std::string line;
  bool header = true;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c != '\n') {
      line.push_back(char(c));
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!header && line.size() > longest_index_line) {
      std::fprintf(stderr, "index line of %zu characters\n", line.size());
      std::abort();
    }
    header = false;
    line.clear();
  }
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The process works in a private folder, removed when it ends normally;
  // the anchor check's report goes to standard output, which nobody reads
  // here.
  static const kittest::TempDir folder;
  if (chdir(folder.str().c_str()) != 0) std::abort();
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t flags = data[0];
  size_t check_size = data[1];
  data += 2;
  size -= 2;
  if (!(flags & 0x20)) check_size = 0;
  if (check_size > size) check_size = size;

  IndexSettings settings;
  settings.help_file_name = "help.htm";
  settings.index_file_name = "help.idx";
  settings.any_anchor = flags & 0x01;
  settings.underscore_exclusion = !(flags & 0x02);
  settings.indent = !(flags & 0x04);
  settings.old_indents = flags & 0x08;
  settings.frames = flags & 0x10;
  settings.has_check_file = flags & 0x20;
  settings.check_file_name = "help.num";
  settings.percent = 10 + (flags >> 6) * 20;

  write_bytes("help.num", data, check_size);
  write_bytes("help.htm", data + check_size, size - check_size);
  try {
    IndexRun run(settings);
    make_index(run);
  } catch (const RunFailure&) {
    std::abort();  // every file here can be opened and written
  }
  check_index_lines("help.idx");
  return 0;
}
