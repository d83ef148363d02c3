#include "linkcheck/tests/oracle/straight_phases.h"

#include <cstdio>

#include "common/files.h"
#include "common/messages.h"
#include "common/patterns.h"
#include "common/platform.h"
#include "common/textscan.h"
#include "linkcheck/check_rules.h"
#include "linkcheck/disk_lookup.h"
#include "linkcheck/orphan_search.h"
#include "linkcheck/reference_file.h"
#include "linkcheck/run_settings.h"

namespace {

bool straight_disk_name(const std::string& ref, std::string& stored) {
  return stored_file_name(platform_find_nocase(ref), stored);
}

bool straight_file_exists(const std::string& ref) {
  std::string found = platform_find_nocase(ref);
  return !found.empty() && file_exists(found.c_str());
}

const CheckLookups straight_lookups = {straight_find_in_records, straight_disk_name, straight_file_exists};

void search_every_unlinked() {
  for (const char* pattern : unlinked_patterns) search_unlinked(pattern);
}

}  // namespace

const RunPhases straight_phases = {straight_check_pass, search_every_unlinked};

bool straight_find_in_records(const std::string& name, const std::string* mark) {
  std::rewind(run.lookup);
  bool in_record = false;
  char line[record_buffer_size];
  while (read_record_line(run.lookup, line)) {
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

void straight_check_pass() {
  check_position = CheckPosition{};
  char line[record_buffer_size];
  while (read_line_stripped(line, record_buffer_size, run.sequential)) check_line(line, straight_lookups);
}

void search_unlinked(const char* pattern) {
  const char* match = next_match(pattern);
  if (!match) return;
  std::fprintf(stderr, "(checking for unlinked %s....)\n", pattern);
  while (match) {
    check_mentioned(match);
    match = next_match(nullptr);
  }
}

void check_mentioned(const std::string& candidate) {
  std::rewind(run.sequential);
  char line[record_buffer_size];
  while (read_line_stripped(line, record_buffer_size, run.sequential)) {
    if (record_label_of(line) != RecordLabel::Name) continue;
    if (mentions(line + label_width, candidate)) return;
  }
  write_orphan_line(candidate);
}

bool mentions(const std::string& path, const std::string& candidate) {
  FILE* in = open_scanned_file(path, platform_find_nocase);
  if (!in) {
    complain(0, "couldn't open %s", path.c_str());
    return false;
  }
  char line[record_buffer_size];
  while (read_line_stripped(line, record_buffer_size, in)) {
    if (find_text_nocase(line, candidate.c_str())) {
      std::fclose(in);
      return true;
    }
  }
  std::fclose(in);
  return false;
}
