#include "linkcheck/output_files.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/leftovers.h"
#include "common/messages.h"
#include "common/patterns.h"
#include "common/platform.h"
#include "common/same_file.h"
#include "common/tempnames.h"
#include "linkcheck/scan_stage.h"

namespace {

// The extension of a reference file under a name of the run's own.
constexpr const char* own_reference_extension = ".txt";

// True when the reference file goes under the settings' reference_path:
// -i names it, or -d- keeps it (as refscout~.txt without -i).
bool reference_named(const RefscoutSettings& settings) {
  return settings.has_reference_path || !settings.delete_reference;
}

}  // namespace

void refuse_outputs_among_pages(const RefscoutRun& run) {
  const RefscoutSettings& settings = run.settings;
  if (!settings.has_output_path && !reference_named(settings)) return;
  std::vector<RunInput> pages;
  for (const std::string& pattern : scanned_patterns(settings))
    for (std::string& path : files_matching(pattern)) pages.push_back({std::move(path), "page"});
  if (settings.has_output_path) refuse_output_among_inputs(settings.output_path, "report file", pages);
  if (reference_named(settings)) refuse_output_among_inputs(settings.reference_path, "reference file", pages);
}

namespace {

[[noreturn]] void fail_to_open(const std::string& name) {
  fail_quietly(exit_file_failed, "couldn't open %s for w.", name.c_str());
}

// The named reference file, created anew where nothing is in the way.
void open_named_reference(ReferenceFile& reference) {
  const std::string& name = reference.name;
  const FileState there = platform_name_state(name.c_str());
  if (there.symlink && (platform_is_regular_file(name.c_str()) || !platform_exists(name.c_str())))
    fail_quietly(exit_file_failed, "won't write %s as the reference file: it is a symbolic link.\n",
                 name.c_str());
  if (there.exists && !there.regular) {
    // A device, or a link to one, is written as it is; a folder is refused.
    reference.stream.reset(platform_fopen(name.c_str(), "w+"));
    if (!reference.stream) fail_to_open(name);
    return;
  }
  if (there.exists) std::remove(name.c_str());
  reference.stream.reset(platform_fopen(name.c_str(), "w+x"));
  if (!reference.stream) fail_to_open(name);
  reference.created = true;
}

}  // namespace

void create_reference_file(RefscoutRun& run) {
  ReferenceFile& reference = run.reference;
  const RefscoutSettings& settings = run.settings;
  if (!reference_named(settings)) {
    // What killed runs left here goes first.
    remove_leftover_scratch("", own_reference_extension);
    TempNames names;
    reference.name = names.take(own_reference_extension, &reference.hold);
    reference.created = reference.own_name = true;
    // The stream is on the file created and held, never on a name looked up
    // again.
    reference.stream.reset(reference.hold.write_stream("w+"));
    if (!reference.stream) fail_to_open(reference.name);
    return;
  }
  reference.name = settings.reference_path;
  if (settings.has_output_path) {
    const RunInput report[] = {{settings.output_path, "report file"}};
    refuse_output_among_inputs(reference.name, "reference file", report);
  }
  open_named_reference(reference);
}
