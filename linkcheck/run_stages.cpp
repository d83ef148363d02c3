#include "linkcheck/run_stages.h"

#include <cstdio>

#include "common/platform.h"
#include "linkcheck/extraction.h"
#include "linkcheck/scan_stage.h"

void open_report(RefscoutRun& run) {
  FILE* out = stdout;
  if (run.settings.has_output_path) {
    run.report_file = open_file(run.settings.output_path.c_str(), "w");
    out = run.report_file.get();
  }
  run.report.start(out, run.settings.report_format, run.settings.indent);
}

void write_reference_file(RefscoutRun& run) {
  const RefscoutSettings& settings = run.settings;
  run.reference_out = open_file(settings.reference_path.c_str(), "w");
  FILE* reference = run.reference_out.get();
  write_opening_record(reference);
  const ScanRules rules = settings.site_rules ? site_scan_rules : ScanRules{};
  scan_all_patterns(run, reference, rules, settings.unlinked_search && !settings.references_only);
  // A reference file cut short by a failed write would make every check
  // wrong while the run still said it went well.
  close_checked(std::move(run.reference_out), settings.reference_path.c_str());
}

void check_references(RefscoutRun& run, const RunPhases& phases) {
  std::fputs("(checking references....)\n", stderr);
  run.reference_in = open_file(run.settings.reference_path.c_str(), "r");
  if (run.settings.site_rules) run.site = make_site_frame(platform_current_folder(), run.settings.site_root);
  phases.check_pass(run);
  if (run.settings.unlinked_search && !run.settings.references_only) phases.orphan_search(run);
  run.reference_in.reset();
}

void finish_run(RefscoutRun& run) {
  if (run.settings.delete_reference) std::remove(run.settings.reference_path.c_str());
  if (run.report_file) {
    close_checked(std::move(run.report_file), run.settings.output_path.c_str());
  } else {
    flush_checked(stdout, "standard output");
  }
}
