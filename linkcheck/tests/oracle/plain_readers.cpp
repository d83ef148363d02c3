#include "linkcheck/tests/oracle/plain_readers.h"

#include <cstring>
#include <vector>

#include "common/files.h"
#include "common/messages.h"
#include "common/patterns.h"

char* read_reference_line(char* buffer, FILE* handle) {
  // fgets ends what it read with a NUL, in the last place only when it
  // filled the buffer; a full buffer that does not end with the line feed
  // holds a cut line (NUL bytes in the line make no difference).
  char& last = buffer[record_buffer_size - 1];
  last = 'x';
  if (!std::fgets(buffer, record_buffer_size, handle)) return nullptr;
  const bool cut = last == '\0' && buffer[record_buffer_size - 2] != '\n';
  if (char* lf = std::strchr(buffer, '\n')) *lf = '\0';
  if (cut) {
    int c;
    do c = std::getc(handle);
    while (c != '\n' && c != EOF);
  }
  return buffer;
}

void scan_file(const char* path, FILE* reference, const ScanRules& rules) {
  FileHandle input = open_file(path, "r");
  ScanState state;
  state.input = input.get();
  std::string records;
  scan_records(state, path, rules, records);
  std::fwrite(records.data(), 1, records.size(), reference);
}

void scan_pattern(const std::string& pattern, FILE* reference, const ScanRules& rules) {
  const std::vector<std::string> matches = files_matching(pattern);
  if (matches.empty()) {
    warn("no %s", pattern.c_str());
    return;
  }
  for (const std::string& path : matches) {
    // A record would end at a line feed in the name and read back as two.
    if (name_fits_record(path))
      scan_file(path.c_str(), reference, rules);
    else
      warn_skipped_name(path);
  }
}
