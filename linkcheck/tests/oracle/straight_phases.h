// The straightforward reading of the reference file, kept to test the
// indexed phases against: every lookup re-reads the reference file, every
// orphan candidate re-reads the scanned files, every disk question asks the
// disk again.
#pragma once

#include <string>

#include "linkcheck/run.h"

extern const RunPhases straight_phases;

bool straight_find_in_records(const std::string& name, const std::string* mark);
void straight_check_pass();
void search_unlinked(const char* pattern);
void check_mentioned(const std::string& candidate);
bool mentions(const std::string& path, const std::string& candidate);
