#include "linkcheck/check_pass.h"

#include "linkcheck/check_rules.h"

void check_pass(RefscoutRun& run) {
  run.index = load_reference_index(run.reference_in.get());
  run.position = CheckPosition{};
  run.first_reach.clear();
  run.site_targets = SiteTargets{};
  if (run.settings.site_rules) index_site_keys(run.index, run.site, run.site_keys);
  const CheckLookups lookups = {
      [&run](const std::string& name, const std::string* mark) {
        return index_find_in_records(run.index, name, mark);
      },
      [&run](const std::string& ref, std::string& stored) { return run.disk.disk_name(ref, stored); },
      [&run](const std::string& ref) { return run.disk.file_exists(ref); },
      {
          [&run](const std::string& path) { return run.disk.entry_at(path); },
          [&run](const std::string& path, const std::string* mark) {
            return index_find_page(run.index, run.site_keys, path, mark);
          },
          [&run](const std::string& stored) {
            if (run.position.record >= 0)
              run.first_reach.emplace(run.site_keys.key(stored), std::size_t(run.position.record));
          },
          &run.site_targets,
      },
  };
  for (std::size_t i = 0; i < run.index.line_count(); ++i) check_line(run, run.index.line(i), lookups);
}
