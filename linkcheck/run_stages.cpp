#include "linkcheck/run.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/messages.h"
#include "linkcheck/check_pass.h"
#include "linkcheck/extraction.h"
#include "linkcheck/orphan_search.h"
#include "linkcheck/run_settings.h"

const RunPhases indexed_phases = {check_pass, search_all_unlinked};

int run_refscout(int argc, char** argv, const RunPhases& phases) {
  message_stream = stderr;
  run = RunState{};
  RunSettings& settings = run.settings;

  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (read_settings(settings, args) == SettingsResult::usage) {
    std::fputs(usage_text, stdout);
    std::fflush(stdout);
    return exit_usage;
  }

  run.output = stdout;
  if (settings.has_output_path) open_or_die(&run.output, settings.output_path.c_str(), "w");
  std::fputs("---------------\n", run.output);

  open_or_die(&run.reference_out, settings.reference_path.c_str(), "w");
  write_opening_record(run.reference_out);
  if (settings.patterns.empty()) {
    scan_pattern("*.htm");
  } else {
    for (const std::string& pattern : settings.patterns) scan_pattern(pattern.c_str());
  }
  // A reference file cut short by a failed write would make every check
  // wrong while the run still said it went well.
  close_or_die(run.reference_out, settings.reference_path.c_str());
  run.reference_out = nullptr;

  std::fputs("(checking references....)\n", stderr);
  open_or_die(&run.sequential, settings.reference_path.c_str(), "r");
  open_or_die(&run.lookup, settings.reference_path.c_str(), "r");
  phases.check_pass();
  if (settings.unlinked_search && !settings.references_only) phases.orphan_search();
  std::fclose(run.sequential);
  std::fclose(run.lookup);
  run.sequential = run.lookup = nullptr;

  if (settings.delete_reference) std::remove(settings.reference_path.c_str());
  if (run.output != stdout) close_or_die(run.output, settings.output_path.c_str());
  else flush_or_die(stdout, "standard output");
  run.output = nullptr;
  return exit_ok;
}
