// Fuzzes the whole tocmaker run on one help file: the heading scanner, the
// index file, the frames pages and the anchor check. The first byte picks the
// options, the second where the check file's text ends and the help file's
// begins. Beyond "no crash": every index line stays within the length one
// tag can give; with readable names (-r), within what a heading's text can
// give, and every line after the header is UTF-8 and is a topic or a kept
// anchor right before one.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/failure.h"
#include "common/messages.h"
#include "common/testsupport/run_program.h"
#include "common/utf8.h"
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
// With -r: a heading's text from at most 16384 bytes of its source, each byte
// at most three bytes of UTF-8 (a byte of Windows-1252, a reference).
constexpr size_t longest_readable_line = 36 + 3 * 16384;

void fail_with(const char* what, size_t size) {
  std::fprintf(stderr, "%s (%zu bytes)\n", what, size);
  std::abort();
}

void check_index_lines(const char* path, bool readable) {
  FILE* f = std::fopen(path, "rb");
  if (!f) std::abort();
  std::string line;
  bool header = true;
  bool anchor_waits = false;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c != '\n') {
      line.push_back(char(c));
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!header && line.size() > (readable ? longest_readable_line : longest_index_line))
      fail_with("index line too long", line.size());
    if (!header && readable) {
      if (!is_valid_utf8(line)) fail_with("index line not UTF-8", line.size());
      if (line.find('\r') != std::string::npos) fail_with("index line with a CR", line.size());
      // A kept anchor is never empty, and a topic line follows it.
      if (line.size() > 2 && line[0] == ';' && line[1] == '#') {
        if (anchor_waits) fail_with("two kept anchors in a row", line.size());
        anchor_waits = true;
      } else {
        if (!line.empty() && line[0] == ';' && anchor_waits)
          fail_with("a kept anchor before a comment", line.size());
        anchor_waits = false;
      }
    }
    header = false;
    line.clear();
  }
  std::fclose(f);
  if (anchor_waits) fail_with("a kept anchor at the end", 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The process works in a private folder, removed when it ends normally;
  // the anchor check's report goes to standard output, which nobody reads
  // here.
  static const kittest::TempDir folder;
  if (chdir(folder.str().c_str()) != 0) std::abort();
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  // So do the warnings (a help file with headings but no topic).
  message_stream = std::fopen("/dev/null", "w");
  if (!message_stream) std::abort();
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
  settings.readable = flags & 0x40;
  settings.percent = flags & 0x80 ? 90 : 10;

  write_bytes("help.num", data, check_size);
  write_bytes("help.htm", data + check_size, size - check_size);
  try {
    IndexRun run(settings);
    make_index(run);
  } catch (const RunFailure&) {
    std::abort();  // every file here can be opened and written
  }
  check_index_lines("help.idx", settings.readable);
  return 0;
}
