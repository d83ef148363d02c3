#include "groomer/output_check.h"

#include <string>
#include <vector>

#include "common/failure.h"
#include "common/messages.h"
#include "common/patterns.h"
#include "common/same_file.h"
#include "groomer/replace_file.h"

void refuse_map_among_pages(const GroomRun& run) {
  const GroomSettings& o = run.options;
  if (!o.has_debug_map) return;
  std::vector<std::string> pages;
  for (const std::string& pattern : o.patterns)
    for (std::string& path : files_matching(pattern))
      if (!is_kit_scratch_file(path)) pages.push_back(std::move(path));
  if (const auto found = output_among_inputs(o.debug_map_name.c_str(), pages))
    fail_quietly(exit_file_failed, "won't write %s as the quote map: it is the page %s.\n",
                 o.debug_map_name.c_str(), pages[*found].c_str());
}
