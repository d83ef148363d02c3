#include "linkcheck/tests/oracle/straight_phases.h"

#include "common/files.h"
#include "common/messages.h"
#include "common/patterns.h"
#include "common/platform.h"
#include "common/textscan.h"
#include "linkcheck/check_rules.h"
#include "linkcheck/disk_lookup.h"
#include "linkcheck/orphan_search.h"
#include "linkcheck/reference_file.h"

namespace {

bool straight_disk_name(const std::string& ref, std::string& stored) {
  return stored_file_name(platform_find_nocase(ref), stored);
}

bool straight_file_exists(const std::string& ref) {
  std::string found = platform_find_nocase(ref);
  return !found.empty() && file_exists(found.c_str());
}

void search_every_unlinked(RefscoutRun& run) {
  for (const char* pattern : unlinked_patterns) search_unlinked(run, pattern);
}

}  // namespace

const RunPhases straight_phases = {straight_check_pass, search_every_unlinked};

bool read_record_line(FILE* handle, char* buffer) {
  if (!read_line_stripped(buffer, record_buffer_size, handle)) return false;
  if (char* suffix = find_text_nocase(buffer, line_suffix)) *suffix = '\0';
  return true;
}

bool straight_find_in_records(FILE* lookup, const std::string& name, const std::string* mark) {
  std::rewind(lookup);
  bool in_record = false;
  char line[record_buffer_size];
  while (read_record_line(lookup, line)) {
    RecordLabel label = record_label_of(line);
    if (label == RecordLabel::Name) {
      if (name != line + label_width) {
        in_record = false;
        continue;
      }
      if (in_record) return false;
      if (!mark) return true;
      in_record = true;
    } else if (label == RecordLabel::Mark && in_record) {
      if (*mark == line + label_width) return true;
    }
  }
  return false;
}

void straight_check_pass(RefscoutRun& run) {
  // A second handle on the reference file, rewound for every lookup.
  FileHandle lookup = open_file(run.settings.reference_path.c_str(), "r");
  const CheckLookups lookups = {
      [&lookup](const std::string& name, const std::string* mark) {
        return straight_find_in_records(lookup.get(), name, mark);
      },
      straight_disk_name,
      straight_file_exists,
  };
  run.position = CheckPosition{};
  char line[record_buffer_size];
  while (read_line_stripped(line, record_buffer_size, run.reference_in.get())) check_line(run, line, lookups);
}

void search_unlinked(RefscoutRun& run, const char* pattern) {
  const std::vector<std::string> matches = files_matching(pattern);
  if (matches.empty()) return;
  std::fprintf(stderr, "(checking for unlinked %s....)\n", pattern);
  for (const std::string& match : matches) check_mentioned(run, match);
}

void check_mentioned(RefscoutRun& run, const std::string& candidate) {
  std::rewind(run.reference_in.get());
  char line[record_buffer_size];
  while (read_line_stripped(line, record_buffer_size, run.reference_in.get())) {
    if (record_label_of(line) != RecordLabel::Name) continue;
    if (mentions(line + label_width, candidate)) return;
  }
  write_orphan_line(run, candidate);
}

bool mentions(const std::string& path, const std::string& candidate) {
  FileHandle in = open_scanned_file(path, platform_find_nocase(path));
  if (!in) {
    warn("couldn't open %s", path.c_str());
    return false;
  }
  char line[record_buffer_size];
  while (read_line_stripped(line, record_buffer_size, in.get())) {
    if (find_text_nocase(line, candidate.c_str())) return true;
  }
  return false;
}
