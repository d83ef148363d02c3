// The reference file read once into memory, with the lookups of the check
// pass and the list of scanned files answered from it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "linkcheck/string_table.h"
#include "linkcheck/reference_file.h"
#include "linkcheck/site_keys.h"
#include "linkcheck/site_paths.h"

struct FileRecord {
  std::string name;                // value of the name: line as lookups read it
  std::vector<std::string> marks;  // values of its mark: lines, in order
  bool next_is_same = false;       // the next file record has the same name
  std::int32_t next_named = -1;    // the next file record with the same name (-1: none)
};

struct ReferenceIndex {
  // Every line, cut as read_reference_line cuts it, in order, each ended by
  // a NUL, in one block; line_starts holds where each begins.
  std::string text;
  std::vector<std::size_t> line_starts;
  std::vector<RecordLabel> labels;  // record_label_of each line
  std::vector<FileRecord> records;
  // The lookups of the check pass, in compact tables (one cache line a
  // question however large the site): each name's first record (first) and
  // last record + 1 (count), the records after the first linked by
  // next_named; and every mark of every record, keyed by the record's
  // number in 4 bytes followed by the mark.
  StringTable records_by_name;
  StringTable record_marks;
  std::vector<std::string> scanned_paths;  // rest of every "name:  " line, in order
  // -s: the records by the physical keys of their names made absolute, and
  // the answers for the paths asked about (null: no record).
  std::unordered_map<std::string, std::vector<std::size_t>> records_by_site_key;
  std::unordered_map<std::string, const std::vector<std::size_t>*> records_by_site_path;

  std::size_t line_count() const { return line_starts.size(); }
  const char* line(std::size_t i) const { return text.c_str() + line_starts[i]; }
};

// Reads the reference file from its current position to its end.
ReferenceIndex load_reference_index(FILE* handle);

// The key of a record's mark in record_marks.
std::string record_mark_key(std::size_t record, std::string_view mark);

// True when the record holds the mark.
bool index_record_has_mark(const ReferenceIndex& index, std::size_t record, const std::string& mark);

// find_in_records: a record named `name` (and, when `mark` is not null, that
// mark in it). A second record with the same name right after the one that
// lacks the mark ends the search, as a top-to-bottom reader finds it.
bool index_find_in_records(const ReferenceIndex& index, const std::string& name, const std::string* mark);

// Fills records_by_site_key for the site rules.
void index_site_keys(ReferenceIndex& index, const SiteFrame& frame, PhysicalKeys& keys);

// The site rules' find_page: a record at the page `path` (absolute and
// normalized; and, when `mark` is not null, one such record that holds the
// mark). The answer for each path is remembered.
bool index_find_page(ReferenceIndex& index, PhysicalKeys& keys, const std::string& path,
                     const std::string* mark);
