#include "linkcheck/scan_stage.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/messages.h"
#include "common/patterns.h"
#include "linkcheck/name_search.h"
#include "linkcheck/piece_search.h"
#include "linkcheck/reference_file.h"
#include "linkcheck/tokenizer.h"
#include "linkcheck/unlinked_candidates.h"

namespace {

// What a worker makes of one page.
struct PageScan {
  bool skipped = false;        // its name cannot stand in a record
  std::string records;         // its part of the reference file
  std::vector<int> found;      // the candidate names it holds
  std::exception_ptr failure;  // it could not be scanned (couldn't open)
};

}  // namespace

std::vector<std::string> scanned_patterns(const RefscoutSettings& settings) {
  if (settings.patterns.empty()) return {"*.htm"};
  return settings.patterns;
}

void scan_all_patterns(RefscoutRun& run, FILE* reference, const ScanRules& rules, bool note_mentions) {
  const std::vector<std::string> patterns = scanned_patterns(run.settings);
  // Every pattern's files, in order; pattern p's files end at pattern_end[p].
  std::vector<std::string> paths;
  std::vector<std::size_t> pattern_end;
  for (const std::string& pattern : patterns) {
    for (std::string& path : files_matching(pattern)) paths.push_back(std::move(path));
    pattern_end.push_back(paths.size());
  }

  ScanMentions& mentions = run.mentions;
  mentions = ScanMentions{};
  NameSearch search;
  if (note_mentions) {
    mentions.candidates =
        list_unlinked_candidates(unlinked_folders(run.settings.patterns, run.settings.site_rules));
    build_name_search(search, mentions.candidates.names);
    mentions.noted = true;
  }

  const OrderedWork& workers = run.workers;
  std::vector<ScanState> states(workers.workers());
  std::vector<std::unique_ptr<PieceSearch>> pieces;
  if (note_mentions)
    for (ScanState& state : states)
      state.watcher = pieces.emplace_back(std::make_unique<PieceSearch>(search)).get();
  std::vector<PageScan> slots(workers.window());

  auto produce = [&](std::size_t item, unsigned worker) {
    PageScan& page = slots[item % slots.size()];
    page.records.clear();
    page.found.clear();
    page.failure = nullptr;
    page.skipped = !name_fits_record(paths[item]);
    if (page.skipped) return;
    try {
      FileHandle input = open_file(paths[item].c_str(), "r");
      ScanState& state = states[worker];
      restart_scan(state, input.get());
      if (note_mentions) pieces[worker]->start_file(&page.found);
      scan_records(state, paths[item], rules, page.records);
    } catch (...) {
      page.failure = std::current_exception();
    }
  };

  // The warnings for patterns without files come where a one-by-one scan
  // would give them: before the first file of the next pattern.
  std::size_t warned = 0;
  auto warn_empty_patterns_before = [&](std::size_t item) {
    for (; warned < patterns.size() && pattern_end[warned] <= item; ++warned)
      if (warned == 0 ? pattern_end[0] == 0 : pattern_end[warned] == pattern_end[warned - 1])
        warn("no %s", patterns[warned].c_str());
  };
  auto consume = [&](std::size_t item) {
    warn_empty_patterns_before(item);
    PageScan& page = slots[item % slots.size()];
    if (page.failure) std::rethrow_exception(page.failure);
    if (page.skipped) {
      // Its record would end at the line feed and read back as two.
      warn_skipped_name(paths[item]);
      return;
    }
    std::fwrite(page.records.data(), 1, page.records.size(), reference);
    if (note_mentions) {
      mentions.paths.push_back(paths[item]);
      mentions.found.push_back(std::move(page.found));
    }
  };
  workers.run(paths.size(), produce, consume);
  warn_empty_patterns_before(paths.size());
}
