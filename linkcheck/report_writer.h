// The report of a run: each complaint and each unused file, in the form
// the run asks for. The plain form is the original one: an opening rule, then
// "<page> (<line>): " padded to the indent and the complaint, or
// "Couldn't find "<file>" mentioned". The GNU form gives
// "<page>:<line>: <complaint>" (and "<file>:1: ..." for an unused file),
// which editors and CI read; the JSON form one object a line, with the
// page, line, kind ("link", "picture" or "unused"), reference and problem.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "linkcheck/refscout_settings.h"

// What a complaint is about.
struct ComplaintPlace {
  const std::string& page;     // the page that holds the reference, as its file record names it
  int line;                    // the line of the reference
  bool picture;                // an image: record, else a ref: record
  std::string_view reference;  // the reference as the reference file holds it
};

class ReportWriter {
 public:
  // Writes to `out` from now on; in the plain form the opening rule first.
  void start(FILE* out, ReportFormat format, int indent);

  void complaint(const ComplaintPlace& place, std::string_view text);
  void unused(const std::string& file);

  // Complaints and unused files written so far.
  long long findings() const { return findings_; }

 private:
  FILE* out_ = stdout;
  ReportFormat format_ = ReportFormat::plain;
  int indent_ = 25;
  long long findings_ = 0;
  std::string line_;  // the plain form's line being written
};

// The text as a JSON string, quotes included: '"', '\\' and control
// characters escaped, bytes that are no UTF-8 given as U+FFFD.
std::string json_string(std::string_view text);
