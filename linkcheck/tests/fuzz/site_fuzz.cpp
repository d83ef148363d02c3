// Fuzzes a whole refscout run on a small folder made from the input: the
// indexed phases and the straightforward ones must write the same report,
// the same reference file and the same warnings, and fail the same way.
//
// The input: one byte of options, then the contents of the pages, pictures
// and folders below, separated by "\x01\x01".
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "common/failure.h"
#include "common/messages.h"
#include "common/testsupport/run_program.h"
#include "linkcheck/command_line.h"
#include "linkcheck/run_stages.h"
#include "linkcheck/tests/oracle/straight_phases.h"

namespace fs = std::filesystem;

namespace {

// The files a run may find; a part of the input left out leaves the file
// out too.
constexpr const char* site_files[] = {"index.htm", "Intro.htm", "a.html",   "sub/b.htm",
                                      "Sub/c.htm", "pic.gif",   "Logo.GIF", "x.zip"};

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Outcome {
  int status = 0;
  std::string failure, report, reference, warnings;
  bool operator==(const Outcome&) const = default;
};

Outcome run_with(const std::vector<std::string>& options, void (*check)(RefscoutRun& run),
                 const std::string& tag) {
  std::vector<std::string> args = {"-d-", "-i" + tag + ".ref", "-o" + tag + ".out"};
  args.insert(args.end(), options.begin(), options.end());
  Outcome outcome;
  char* warnings = nullptr;
  size_t warnings_size = 0;
  FILE* captured = open_memstream(&warnings, &warnings_size);
  FILE* const saved_stream = message_stream;
  message_stream = captured;
  try {
    RefscoutRun run;
    CommandLine<RefscoutSettings> line = read_command_line(args);
    if (line.show_usage) std::abort();
    run.settings = std::move(line.settings);
    open_report(run);
    write_reference_file(run);
    check(run);
    finish_run(run);
  } catch (const RunFailure& failure) {
    outcome.status = failure.status();
    outcome.failure = failure.text();
  }
  message_stream = saved_stream;
  std::fclose(captured);
  outcome.warnings.assign(warnings, warnings_size);
  std::free(warnings);
  outcome.report = read_all(tag + ".out");
  outcome.reference = read_all(tag + ".ref");
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // One folder for the whole process, holding the current site; removed
  // when the process ends normally.
  static const kittest::TempDir folder;
  if (chdir(folder.str().c_str()) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());

  const unsigned char choice = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  for (const char* name : site_files) {
    if (rest.empty()) break;
    const std::size_t end = rest.find("\x01\x01");
    const std::string_view content = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
    if (content == "-") continue;  // this file is left out
    fs::create_directories(fs::path(name).parent_path().empty() ? "." : fs::path(name).parent_path());
    std::ofstream(name, std::ios::binary) << content;
  }

  std::vector<std::string> options;
  static constexpr const char* case_rules[] = {"-cl", "-c", "-cu", "-cl"};
  options.push_back(case_rules[choice & 3]);
  if (choice & 4) options.push_back("-r");
  if (choice & 8) options.push_back("-s");
  if (choice & 16) options.push_back("-h");
  if (choice & 32) options.push_back("-:");
  if (choice & 64) options.push_back("*.htm*");
  if (choice & 128) options.insert(options.end(), {"sub/*.htm", "Sub/*.HTM", "*.htm"});

  // The runs' own messages to standard error ("(checking ...)") are not
  // compared: both phases write them by the same code.
  FILE* const saved_stderr = stderr;
  FILE* quiet = std::fopen("/dev/null", "w");
  stderr = quiet;
  const Outcome fast = run_with(options, check_references, "fast");
  const Outcome straight = run_with(options, straight_check_references, "straight");
  stderr = saved_stderr;
  std::fclose(quiet);
  // The reference files differ only in their own names, which no run scans.
  if (!(fast == straight)) std::abort();
  return 0;
}
