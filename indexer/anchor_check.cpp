#include "indexer/anchor_check.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "common/failure.h"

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
  // Opened here, so that a file that cannot be opened fails the run before
  // the scan; read and indexed beside the scan.
  AnchorCheck& check = run.anchor_check;
  auto file = std::make_shared<FileHandle>(open_file(run.settings.check_file_name.c_str(), "r"));
  check.loading = std::async(std::launch::async, [&listed = check.listed, file, path = run.settings.check_file_name] {
    listed.assign(whole_text(file->get(), path));
  });
  check.loaded = true;
}

namespace {

void write_report(IndexRun& run) {
  std::string& report = run.anchor_check.report;
  std::fwrite(report.data(), 1, report.size(), stdout);
  report.clear();
}

void check_name(IndexRun& run, std::string_view name) {
  AnchorCheck& check = run.anchor_check;
  if (check.listed.contains(name)) return;
  ++check.unlisted;
  // "\"%s\" not found in \"%s\"\n", gathered into large writes.
  check.report.push_back('"');
  check.report.append(name);
  check.report.append("\" not found in \"");
  check.report.append(run.settings.check_file_name);
  check.report.append("\"\n");
  if (check.report.size() >= report_block) write_report(run);
}

}  // namespace

void catch_up_anchor_check(IndexRun& run) {
  AnchorCheck& check = run.anchor_check;
  if (!check.loading.valid()) return;
  check.loading.get();
  std::string_view pending = check.pending;
  for (size_t pos = 0; pos < pending.size();) {
    const size_t end = pending.find('\0', pos);
    check_name(run, pending.substr(pos, end - pos));
    pos = end + 1;
  }
  std::string().swap(check.pending);
}

void check_entry(IndexRun& run, const IndexEntry& entry) {
  AnchorCheck& check = run.anchor_check;
  if (!check.loaded) return;
  if (check.loading.valid()) {
    // Asked now and then, not at every entry.
    constexpr unsigned poll_every = 1024;
    if (++check.since_poll < poll_every ||
        check.loading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      if (check.since_poll >= poll_every) check.since_poll = 0;
      check.pending.append(entry.text);
      check.pending.push_back('\0');
      return;
    }
    catch_up_anchor_check(run);
  }
  check_name(run, entry.text);
}

void finish_anchor_check(IndexRun& run) {
  catch_up_anchor_check(run);
  write_report(run);
}
