#include "linkcheck/site_target.h"

#include "common/platform.h"

namespace {

// The stored path of a folder's index page: index.html first, then
// index.htm; empty when it has neither.
std::string index_page_of(const std::string& folder, const SiteLookups& lookups) {
  for (const char* name : {"index.html", "index.htm"}) {
    std::string path = folder;
    if (path.empty() || !platform_is_separator(path.back())) path += platform_separator;
    path += name;
    DiskEntry entry = lookups.find_on_disk(path);
    if (entry.regular_file) return entry.stored;
  }
  return {};
}

}  // namespace

bool is_address(std::string_view ref) { return ref.find(':') != std::string_view::npos; }

SiteTarget resolve_site_target(const SiteFrame& frame, std::string_view page, std::string_view ref,
                               const SiteLookups& lookups) {
  SiteTarget target;
  ReferenceParts parts = split_reference(ref);
  if (parts.file.empty() || is_address(ref)) return target;
  target.resolved = true;
  target.path = resolve_file_part(frame, page, parts.file);
  target.disk = lookups.find_on_disk(target.path);
  target.folder = names_folder_by_form(parts.file) || target.disk.folder;
  if (target.folder)
    target.page = target.disk.folder ? index_page_of(target.disk.stored, lookups) : std::string();
  else
    target.page = target.disk.stored.empty() ? target.path : target.disk.stored;
  return target;
}
