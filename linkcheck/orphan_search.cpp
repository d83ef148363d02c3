#include "linkcheck/orphan_search.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "common/ascii.h"
#include "common/files.h"
#include "common/messages.h"
#include "common/patterns.h"
#include "linkcheck/entry_pages.h"
#include "linkcheck/name_search.h"
#include "linkcheck/extraction.h"
#include "linkcheck/reference_file.h"

namespace {

constexpr std::size_t never = std::numeric_limits<std::size_t>::max();

// Reads one scanned file line by line (pieces of at most 1999 characters,
// as far as each holds no NUL) and reports every name it holds.
template <typename Found>
bool search_scanned_file(const std::string& path, DiskLookup& disk, NameSearch& search, Found&& found) {
  FileHandle in = open_scanned_file(path, disk.find_nocase(path));
  if (!in) return false;
  start_search_pass(search);
  char buffer[record_buffer_size];
  while (read_line_stripped(buffer, record_buffer_size, in.get()))
    search_names(search, buffer, std::strlen(buffer), found);
  return true;
}

}  // namespace

namespace {

// The pages whose scan noted their mentions in run.mentions, by record: the
// scan must have searched for the same names, its pages must be the
// records, and the file that the search would open for a record must be the
// page the scan read (not the report or the reference file, which the run
// writes to). Null where the file is to be read again.
std::vector<const std::vector<int>*> noted_mentions(RefscoutRun& run, const std::vector<std::string>& names) {
  const std::vector<std::string>& records = run.index.scanned_paths;
  const ScanMentions& mentions = run.mentions;
  std::vector<const std::vector<int>*> noted(records.size(), nullptr);
  if (!mentions.noted || mentions.candidates.names != names || mentions.paths.size() != records.size())
    return noted;
  const ScanRules rules = run.settings.site_rules ? site_scan_rules : ScanRules{};
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i] != file_record_value(mentions.paths[i], rules)) return noted;
  auto written_by_run = [&run](const std::string& path) {
    const std::string name = final_component(path);
    return (run.settings.has_output_path &&
            ascii_equal_nocase(name, final_component(run.settings.output_path))) ||
           ascii_equal_nocase(name, final_component(run.reference.name));
  };
  for (std::size_t i = 0; i < records.size(); ++i)
    if (!written_by_run(mentions.paths[i]) && run.disk.find_nocase(records[i]) == mentions.paths[i])
      noted[i] = &mentions.found[i];
  return noted;
}

}  // namespace

void search_all_unlinked(RefscoutRun& run) {
  // Every candidate of every pattern, searched for together: as listed when
  // the scan began (the run has changed no name in the folder since), else
  // as listed now.
  UnlinkedCandidates listed_now;
  if (!run.mentions.noted)
    listed_now = list_unlinked_candidates(unlinked_folders(run.settings.patterns, run.settings.site_rules));
  UnlinkedCandidates& listed = run.mentions.noted ? run.mentions.candidates : listed_now;
  const std::vector<std::vector<std::string>>& candidates = listed.by_pattern;
  const std::vector<std::string>& names = listed.names;

  // For each name, the first file record (in reference file order) whose
  // file mentions it; and the records whose file cannot be opened.
  const std::vector<std::string>& records = run.index.scanned_paths;
  std::vector<std::size_t> first_mention(names.size(), never);
  std::vector<std::size_t> unreadable;
  if (!names.empty() && !records.empty()) {
    const std::vector<const std::vector<int>*> noted = noted_mentions(run, names);
    NameSearch search;
    bool search_built = false;
    std::unordered_map<std::string, bool> readable;  // path -> could be opened
    std::size_t unmentioned = names.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
      auto known = readable.find(records[i]);
      if (known == readable.end()) {
        // Past the record where every name was found, nothing is read again.
        if (unmentioned == 0) break;
        auto mention = [&](int id) {
          if (first_mention[std::size_t(id)] == never) {
            first_mention[std::size_t(id)] = i;
            --unmentioned;
          }
          return true;  // only the first mention counts
        };
        bool opened = true;
        if (noted[i]) {
          // The scan read this very file and noted what it holds.
          for (int id : *noted[i]) mention(id);
        } else {
          if (!search_built) {
            build_name_search(search, names);
            search_built = true;
          }
          opened = search_scanned_file(records[i], run.disk, search, mention);
        }
        known = readable.emplace(records[i], opened).first;
      }
      if (!known->second) unreadable.push_back(i);
    }
  }

  for (std::size_t p = 0; p < candidates.size(); ++p) {
    if (candidates[p].empty()) continue;
    std::fprintf(stderr, "(checking for unlinked %s....)\n", unlinked_patterns[p]);
    for (const std::string& candidate : candidates[p]) {
      std::size_t mentioned_at = first_mention[std::size_t(candidate_name_id(listed, candidate))];
      if (run.settings.site_rules) {
        // A record whose references reach the candidate mentions it too.
        auto reach = run.first_reach.find(run.site_keys.key(absolute_path(run.site, candidate)));
        if (reach != run.first_reach.end() && reach->second < mentioned_at) mentioned_at = reach->second;
      }
      for (std::size_t record : unreadable) {
        if (record >= mentioned_at) break;
        warn("couldn't open %s", records[record].c_str());
      }
      if (mentioned_at == never && !is_entry_page(run, candidate)) run.report.unused(candidate);
    }
  }
}
