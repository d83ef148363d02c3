// The checks of one reference: letter case, then whether it leads somewhere.
// The lookups they need come from a CheckLookups, so that the check pass can
// answer them from indexes while a straightforward reader answers them from
// the reference file and the disk.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "linkcheck/complaint_sink.h"
#include "linkcheck/reference_file.h"
#include "linkcheck/refscout_run.h"
#include "linkcheck/site_target.h"

struct CheckLookups {
  // True when the reference file has a record for `name` (and, when `mark`
  // is not null, that mark in it), by the rules of find_in_records.
  std::function<bool(const std::string& name, const std::string* mark)> find_in_records;
  // The name and extension under which the file that `ref` names is
  // stored, found ignoring ASCII case; false when there is none.
  std::function<bool(const std::string& ref, std::string& stored)> disk_name;
  // True when the reference names anything on disk, ASCII case ignored.
  std::function<bool(const std::string& ref)> file_exists;
  // What the site rules (-s) ask instead of the three above.
  SiteLookups site;
};

// Handles one line of the reference file whose label (record_label_of) is
// known, as the check pass reads it: name:, cwd: and base: lines move
// run.position, ref: and image: lines are checked (check_link) and their
// complaints written to the report.
void check_labelled_line(RefscoutRun& run, const char* line, RecordLabel label, const CheckLookups& lookups);

// The checks of one ref: (label Ref) or image: (label Image) value of the
// current file, by the site rules under -s.
void check_link(const RefscoutRun& run, RecordLabel label, const std::string& ref,
                const CheckLookups& lookups, ComplaintSink& sink);

// True when the last component of the path ends in ".htm" or ".html",
// ASCII case ignored.
bool has_html_extension(std::string_view path);

// True when the text holds an upper-case ASCII letter outside its escapes: a
// '%' with at least two more characters passes over those two.
bool has_upper_outside_escapes(std::string_view text);

// The letter-case complaints of a reference under the case rule in force
// (not Off): the reference's own letters, the stored file name's (when
// found), and held_part (the part of the reference that names the file)
// against the stored name.
void report_case_complaints(const RefscoutRun& run, const std::string& ref, bool found,
                            const std::string& stored, const std::string& held_part, ComplaintSink& sink);
