#include "groomer/replace_batch.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/failure.h"
#include "common/messages.h"
#include "common/platform.h"
#include "common/temp_file.h"
#include "groomer/replace_file.h"
#include "groomer/stale_scratch.h"

namespace fs = std::filesystem;

namespace {

std::string folder_part(const std::string& path) { return path.substr(0, platform_name_start(path)); }

void print_reports(const GroomRun& run, const PendingReplacement& page) {
  if (page.trimmed) {
    std::printf(run.options.remove_empty_lines ? "Removed trailing spaces/empty lines from %s\n"
                                               : "Removed trailing spaces from %s\n",
                page.path.c_str());
    std::fflush(stdout);
  }
  if (page.updated) {
    std::printf("Updated %s\n", page.path.c_str());
    std::fflush(stdout);  // a run killed later still tells what it replaced
  }
}

// A temporary file that could not be written (a full disk, say) ends the
// run as a file that cannot be opened does: status 3, no wait.
[[noreturn]] void fail_write(const std::string& temp, const std::string& path, const std::string& reason) {
  fail_quietly(exit_file_failed, "couldn't write %s: %s (%s stays as it was)\n", temp.c_str(), reason.c_str(),
               path.c_str());
}

// A page that another program changed while the run worked on it: left to
// that program, and counted for the run's end.
void report_left_changed(GroomRun& run, const std::string& path) {
  warn("%s left as it is: another program changed it during the run", path.c_str());
  ++run.pages_left_changed;
}

// Runs a step that may end the run, keeping its failure for later.
template <class Step>
std::optional<RunFailure> failure_of(Step&& step) {
  try {
    step();
  } catch (const RunFailure& failure) {
    return failure;
  }
  return std::nullopt;
}

}  // namespace

void begin_page(GroomRun& run, const std::string& path) {
  PendingReplacements& p = run.pending;
  if (!p.files.empty()) {
    // A page waiting in the batch is read again only once its new content
    // is in place: the same name (a path of another folder part goes to
    // another batch anyway), or a link that may lead to one of them.
    std::error_code ec;
    if (folder_part(path) != p.folder || fs::is_symlink(path, ec) || p.keys.count(file_key(path)))
      put_pending_in_place(run);
  }
  if (!p.files.empty()) return;
  // One run at a time rewrites files in a folder: another run waits here
  // until this batch, its backups and its temporary files are settled.
  p.lock.reset();
  p.lock = std::make_unique<FolderLock>();
  if (p.lock->lock(path, false) == FolderLock::Result::busy) {
    warn("waiting for another qzwrap working in the folder of %s", path.c_str());
    p.lock->lock(path, true);
  }
  p.folder = folder_part(path);
  // The folders the run writes in: the current one for temporary files,
  // the page's for backups and copies across file systems.
  sweep_stale_scratch(run, "");
  sweep_stale_scratch(run, p.folder);
}

void leave_changed_page(GroomRun& run, const std::string& path) {
  put_pending_in_place(run);  // the pages before it are reported first
  report_left_changed(run, path);
}

void stage_replacement(GroomRun& run, const PageFile& page, std::string_view content, bool trimmed,
                       bool updated) {
  const std::string& path = page.path;
  PendingReplacements& p = run.pending;
  for (;;) {
    const bool first = p.files.empty();
    std::string temp;
    HeldFile hold;
    FileHandle file;
    const std::optional<RunFailure> open_failure = failure_of([&] {
      temp = run.temp_names.take(nullptr, &hold);
      file.reset(hold.write_stream());
      if (!file) fail_quietly(exit_file_failed, "couldn't open %s for w.", temp.c_str());
    });
    if (open_failure) {
      if (first) throw *open_failure;
      if (!temp.empty()) std::remove(temp.c_str());
      put_pending_in_place(run);
      continue;
    }
    // The bytes go to the system now, in one write with no stream buffer
    // in between, so that a full disk shows here; they reach the disk with
    // the batch.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    const bool written =
        (content.empty() || std::fwrite(content.data(), 1, content.size(), file.get()) == content.size()) &&
        std::fflush(file.get()) == 0;
    if (!written) {
      const std::string reason = platform_error_text();
      std::fclose(file.release());
      std::remove(temp.c_str());
      if (first) fail_write(temp, path, reason);
      put_pending_in_place(run);
      continue;
    }
    if (first) {
      p.names_after_first = run.temp_names;
      p.folder = folder_part(path);
    }
    p.files.push_back(
        {path, page.read_as, std::move(temp), std::move(hold), std::move(file), trimmed, updated});
    p.keys.insert(file_key(path));
    p.bytes += content.size();
    break;
  }
  if (p.files.size() >= batch_max_files || p.bytes >= batch_max_bytes) put_pending_in_place(run);
}

void put_pending_in_place(GroomRun& run) {
  PendingReplacements& p = run.pending;
  if (p.files.empty()) return;
  std::vector<PendingReplacement> pages = std::move(p.files);
  p.files.clear();
  p.keys.clear();
  p.bytes = 0;
  run.temp_names = *p.names_after_first;
  p.names_after_first.reset();

  // The new contents on the disk before any of them becomes a page.
  std::vector<FILE*> streams;
  for (const PendingReplacement& page : pages) streams.push_back(page.file.get());
  std::size_t flushed = platform_flush_all_to_disk(streams);
  std::string flush_reason = flushed < pages.size() ? platform_error_text() : std::string();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (std::fclose(pages[i].file.release()) != 0 && i < flushed) {
      flushed = i;
      flush_reason = platform_error_text();
    }
  }

  // Then the backups and the renames, in order.
  std::optional<RunFailure> failure;
  std::vector<Placed> outcomes;
  std::size_t placed = 0;
  for (; placed < flushed && !failure; ++placed)
    failure = failure_of([&] {
      const PendingReplacement& page = pages[placed];
      outcomes.push_back(put_in_place(run, page.path, page.read_as, page.temp));
    });
  if (failure) --placed;  // put_in_place removed that page's temporary file
  if (!failure && placed < pages.size()) {
    const PendingReplacement& page = pages[placed];
    failure = failure_of([&] { fail_write(page.temp, page.path, flush_reason); });
  }
  for (std::size_t i = placed; i < pages.size(); ++i) std::remove(pages[i].temp.c_str());

  // The new names last before the pages are reported.
  if (std::count(outcomes.begin(), outcomes.end(), Placed::yes) > 0)
    flush_folders_of(pages[0].path, pages[0].temp);
  for (std::size_t i = 0; i < placed; ++i) {
    if (outcomes[i] == Placed::yes) {
      print_reports(run, pages[i]);
    } else {
      report_left_changed(run, pages[i].path);
    }
  }
  if (failure) throw *failure;
}

void finish_pending(GroomRun& run) {
  put_pending_in_place(run);
  run.pending.lock.reset();
  if (run.pages_left_changed > 0)
    throw RunFailure(exit_fatal,
                     run.pages_left_changed == 1 ? "1 page left as it is, changed by another program\n"
                                                 : std::to_string(run.pages_left_changed) +
                                                       " pages left as they are, changed by other programs\n",
                     false);
}

std::string write_kept_temp(GroomRun& run, std::string_view bytes, const std::string& path) {
  put_pending_in_place(run);
  const TempFile temp = write_temp_file(run.temp_names, bytes, LineEnds::as_given);
  if (!temp.written) {
    const std::string reason = platform_error_text();
    std::remove(temp.name.c_str());
    fail_write(temp.name, path, reason);
  }
  return temp.name;
}
