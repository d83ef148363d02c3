#include "indexer/anchor_check.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "common/failure.h"
#include "common/utf8.h"
#include "indexer/readable_text.h"

namespace {

// The report goes out in writes of about this size.
constexpr size_t report_block = 1 << 16;

// A topic numbers file is a few kilobytes; one past this size (a device
// that never ends, say) is not read on until memory runs out.
constexpr size_t check_file_limit = size_t(256) << 20;

std::string whole_text(FILE* stream, const std::string& path) {
  std::string text;
  // Room for the whole file at once; reading in text mode only shortens it.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error) text.reserve(size_t(std::min<std::uintmax_t>(size, check_file_limit)));
  char block[1 << 16];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, stream)) > 0) {
    if (text.size() + n > check_file_limit) throw out_of_memory_failure();
    text.append(block, n);
  }
  return text;
}

}  // namespace

void load_check_file(IndexRun& run) {
  const char* name = run.settings.check_file_name.c_str();
  FileHandle file = open_file(name, "r");
  AnchorCheck& check = run.anchor_check;
  // The names are read in place from the mapped file, which spares copying
  // it into fresh memory. The frames pages (-h), opened during the scan, may
  // have the check file's name; a file that can be cut short while it is
  // looked at is read, as is anything that cannot be mapped.
  if (!run.settings.frames && check.mapped.map(name, check_file_limit)) {
    check.listed.view_file_bytes(std::string_view(check.mapped.data(), check.mapped.size()));
  } else {
    check.listed.assign(whole_text(file.get(), run.settings.check_file_name));
  }
  // With -r the topic texts are UTF-8; a check file that is not is read as
  // the viewer reads such a numbers file, as Windows-1252.
  if (run.settings.readable && !is_valid_utf8(check.listed.text()))
    check.listed.assign(windows1252_to_utf8(check.listed.text()));
  check.loaded = true;
}

void check_entry(IndexRun& run, const IndexEntry& entry) {
  AnchorCheck& check = run.anchor_check;
  if (!check.loaded || check.listed.contains(entry.text)) return;
  ++check.unlisted;
  // "\"%s\" not found in \"%s\"\n", gathered into large writes.
  check.report.push_back('"');
  check.report.append(entry.text);
  check.report.append("\" not found in \"");
  check.report.append(run.settings.check_file_name);
  check.report.append("\"\n");
  if (check.report.size() >= report_block) finish_anchor_check(run);
}

void finish_anchor_check(IndexRun& run) {
  std::string& report = run.anchor_check.report;
  std::fwrite(report.data(), 1, report.size(), stdout);
  report.clear();
}
