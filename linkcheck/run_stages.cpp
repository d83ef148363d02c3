/*
 * Carries one run from opening the report to closing it, with all state held in the run object.
 * The reference file links the middle stages: the scan fills its stream, which is rewound and then
 * read by the checks.
 */
#include "linkcheck/run_stages.h"

#include <cstdio>

#include "common/platform.h"
#include "linkcheck/check_pass.h"
#include "linkcheck/extraction.h"
#include "linkcheck/orphan_search.h"
#include "linkcheck/output_files.h"
#include "linkcheck/scan_stage.h"

void open_report(RefscoutRun& run) {
  // Must precede the open below, whose "w" mode empties an existing file at once.
  refuse_outputs_among_pages(run);
  FILE* out = stdout;
  if (run.settings.has_output_path) {
    run.report_file = open_file(run.settings.output_path.c_str(), "w");
    out = run.report_file.get();
  }
  run.report.start(out, run.settings.report_format, run.settings.indent);
}

void write_reference_file(RefscoutRun& run) {
  const RefscoutSettings& settings = run.settings;
  create_reference_file(run);
  FILE* reference = run.reference.stream.get();
  write_opening_record(reference);
  const ScanRules rules = settings.site_rules ? site_scan_rules : ScanRules{};
  scan_all_patterns(run, reference, rules, settings.unlinked_search && !settings.references_only);
  // A reference file cut short by a failed write would make every check
  // wrong while the run still said it went well.
  flush_checked(reference, run.reference.name.c_str());
  std::rewind(reference);
}

void check_references(RefscoutRun& run) {
  std::fputs("(checking references....)\n", stderr);
  // The frame must be set before the check pass, which resolves references against run.site.
  if (run.settings.site_rules) run.site = make_site_frame(platform_current_folder(), run.settings.site_root);
  check_pass(run);
  if (run.settings.unlinked_search && !run.settings.references_only) search_all_unlinked(run);
}

void finish_run(RefscoutRun& run) {
  run.reference.stream.reset();
  // A device such as /dev/null was not created by the run and must stay.
  if (run.settings.delete_reference && run.reference.created) std::remove(run.reference.name.c_str());
  // Keeps the ReferenceFile destructor from removing the name a second time, when another file may
  // already stand there.
  run.reference.own_name = false;
  if (run.report_file) {
    close_checked(std::move(run.report_file), run.settings.output_path.c_str());
  } else {
    flush_checked(stdout, "standard output");
  }
}
