// One refscout run: settings, scan, checks, orphan search, clean-up.
#pragma once

// The two phases that read the reference file back.
struct RunPhases {
  void (*check_pass)();      // reads from run.sequential (and run.lookup)
  void (*orphan_search)();   // every unlinked pattern, in order
};

// The product's phases: indexes built once from the reference file.
extern const RunPhases indexed_phases;

// Runs refscout over the arguments (program name first) and gives the exit
// code; failures to open files end the process with code 3.
int run_refscout(int argc, char** argv, const RunPhases& phases);
