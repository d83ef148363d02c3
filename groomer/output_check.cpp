/*
 * Expands the patterns into page paths, leaves out the kit's scratch files and hands the list to
 * the shared check; without -d nothing is expanded.
 */
#include "groomer/output_check.h"

#include <string>
#include <vector>

#include "common/patterns.h"
#include "common/same_file.h"
#include "groomer/replace_file.h"

void refuse_map_among_pages(const GroomRun& run) {
  const GroomSettings& o = run.options;
  if (!o.has_debug_map) return;
  std::vector<RunInput> pages;
  for (const std::string& pattern : o.patterns)
    for (std::string& path : files_matching(pattern))
      if (!is_kit_scratch_file(path)) pages.push_back({std::move(path), "page"});
  refuse_output_among_inputs(o.debug_map_name, "quote map", pages);
}
