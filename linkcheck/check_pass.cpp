#include "linkcheck/check_pass.h"

#include "linkcheck/check_rules.h"

void check_pass(RefscoutRun& run) {
  run.index = load_reference_index(run.reference_in.get());
  run.position = CheckPosition{};
  const CheckLookups lookups = {
      [&run](const std::string& name, const std::string* mark) {
        return index_find_in_records(run.index, name, mark);
      },
      [&run](const std::string& ref, std::string& stored) { return run.disk.disk_name(ref, stored); },
      [&run](const std::string& ref) { return run.disk.file_exists(ref); },
  };
  for (std::size_t i = 0; i < run.index.line_count(); ++i) check_line(run, run.index.line(i), lookups);
}
