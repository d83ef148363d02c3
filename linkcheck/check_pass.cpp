#include "linkcheck/check_pass.h"

#include "linkcheck/check_rules.h"
#include "linkcheck/disk_lookup.h"
#include "linkcheck/reference_index.h"
#include "linkcheck/run_settings.h"

namespace {

const CheckLookups indexed_lookups = {index_find_in_records, cached_disk_name, cached_file_exists};

}  // namespace

void check_pass() {
  load_reference_index(run.sequential);
  check_position = CheckPosition{};
  for (std::size_t i = 0; i < reference_index.line_starts.size(); ++i) check_line(reference_line(i), indexed_lookups);
}
