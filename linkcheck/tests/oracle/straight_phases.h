// The straightforward reading of the reference file, kept to test the
// indexed phases against: every lookup re-reads the reference file through
// a handle of its own, every orphan candidate re-reads the scanned files,
// every disk question asks the disk again.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "linkcheck/refscout_run.h"
#include "linkcheck/tests/oracle/plain_readers.h"

// The product's check_references with the straightforward phases: the
// check pass, then the orphan search unless the settings skip it.
void straight_check_references(RefscoutRun& run);

// read_reference_line, then the line cut
// before its first " line#<". False at the end of the file.
bool read_record_line(FILE* handle, char* buffer);

// find_in_records from the top of the reference file open as `lookup`.
bool straight_find_in_records(FILE* lookup, const std::string& name, const std::string* mark);
// The site rules' find_page from the top of the reference file open as
// `lookup`: every record whose name, made absolute, is the page at `path`.
bool straight_find_page(FILE* lookup, const SiteFrame& frame, const std::string& path,
                        const std::string* mark);
// Checks every line of run.reference.stream as it is read.
void straight_check_pass(RefscoutRun& run);
// The orphan search for every unlinked pattern, in order.
void search_every_unlinked(RefscoutRun& run);
void search_unlinked(RefscoutRun& run, const std::vector<std::string>& folders, const char* pattern);
void check_mentioned(RefscoutRun& run, const std::string& candidate);
bool mentions(const std::string& path, const std::string& candidate);
