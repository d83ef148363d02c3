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

const SiteTarget* SiteTargets::find(std::string_view folder, std::string_view file) {
  // A NUL stands in neither a path nor a reference.
  key_.assign(folder);
  key_ += '\0';
  key_ += file;
  auto it = targets_.find(key_);
  return it == targets_.end() ? nullptr : &it->second;
}

const SiteTarget& SiteTargets::remember(std::string_view folder, std::string_view file, SiteTarget target) {
  key_.assign(folder);
  key_ += '\0';
  key_ += file;
  return targets_.insert_or_assign(key_, std::move(target)).first->second;
}

bool is_address(std::string_view ref) { return ref.find(':') != std::string_view::npos; }

const SiteTarget& resolve_site_target(const SiteFrame& frame, std::string_view page, std::string_view ref,
                                      const SiteLookups& lookups, SiteTarget& scratch) {
  ReferenceParts parts = split_reference(ref);
  scratch = SiteTarget{};
  if (parts.file.empty() || is_address(ref)) return scratch;
  if (lookups.remembered)
    if (const SiteTarget* known = lookups.remembered->find(folder_part(page), parts.file)) return *known;
  SiteTarget& target = scratch;
  target.resolved = true;
  target.path = resolve_file_part(frame, page, parts.file);
  target.disk = lookups.find_on_disk(target.path);
  target.folder = names_folder_by_form(parts.file) || target.disk.folder;
  if (target.folder)
    target.page = target.disk.folder ? index_page_of(target.disk.stored, lookups) : std::string();
  else
    target.page = target.disk.stored.empty() ? target.path : target.disk.stored;
  if (lookups.remembered)
    return lookups.remembered->remember(folder_part(page), parts.file, std::move(target));
  return target;
}
