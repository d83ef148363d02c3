/*
 * Turns a reference of a page into the path it leads to, what lies there on disk and the page it
 * stands for. A SiteDocument made by page_document or based_document says what references resolve
 * against, and resolve_site_target takes each one through splitting, decoding, path resolution and
 * the disk lookup. When the lookups carry a SiteTargets, it is asked before that work and given
 * the answer after it, under the folder and the file part as written.
 */
#include "linkcheck/site_target.h"

#include "common/platform.h"

namespace {

// The stored path of a folder's index page: index.html first, then
// index.htm; empty when it has neither.
std::string index_page_of(const std::string& folder, const SiteLookups& lookups) {
  for (const char* name : {"index.html", "index.htm"}) {
    std::string path = folder;
    // A folder such as "/" already ends with a separator: it gives "/index.html", while "/site"
    // needs one added.
    if (path.empty() || !platform_is_separator(path.back())) path += platform_separator;
    path += name;
    DiskEntry entry = lookups.find_on_disk(path);
    // A folder named index.html does not count, and the search goes on to index.htm.
    if (entry.regular_file) return entry.stored;
  }
  return {};
}

}  // namespace

// The key is built in the member key_, so even a lookup changes the object.
const SiteTarget* SiteTargets::find(std::string_view folder, std::string_view file) {
  // A NUL stands in neither a path nor a reference.
  key_.assign(folder);
  // Without the separator, "a" with "bc" and "ab" with "c" would share a key.
  key_ += '\0';
  key_ += file;
  auto it = targets_.find(key_);
  return it == targets_.end() ? nullptr : &it->second;
}

const SiteTarget& SiteTargets::remember(std::string_view folder, std::string_view file, SiteTarget target) {
  key_.assign(folder);
  key_ += '\0';
  key_ += file;
  // Map elements keep their address when the table grows, so the reference stays good through
  // later additions.
  return targets_.insert_or_assign(key_, std::move(target)).first->second;
}

SiteDocument page_document(std::string page) {
  SiteDocument document;
  // The copy has to come before the move, which gives the text away.
  document.from = page;
  document.page = std::move(page);
  return document;
}

SiteDocument based_document(const SiteFrame& frame, std::string page, std::string_view base) {
  SiteDocument document = page_document(std::move(page));
  if (is_address(base)) {
    document.address = true;
    return document;
  }
  const std::string_view file = split_reference(base).file;
  if (file.empty()) return document;
  // Kept undecoded because resolve_site_target decodes it itself: decoded twice, "%2541" would
  // become "%41" and then "A".
  document.base_file = file;
  const std::string decoded = url_path_decoded(file);
  document.from = resolve_file_part(frame, document.page, decoded);
  // Normalizing dropped the trailing '/'. With base "sub/" on /w/a.htm, folder_part must see
  // "/w/sub/", since "/w/sub" would give "/w/".
  if (names_folder_by_form(decoded) && !platform_is_separator(document.from.back()))
    document.from += platform_separator;
  return document;
}

std::string_view effective_file_part(const SiteDocument& document, std::string_view ref) {
  const std::string_view file = split_reference(ref).file;
  return file.empty() ? std::string_view(document.base_file) : file;
}

const SiteTarget& resolve_site_target(const SiteFrame& frame, const SiteDocument& document,
                                      std::string_view ref, const SiteLookups& lookups, SiteTarget& scratch) {
  scratch = SiteTarget{};
  if (document.address || is_address(ref)) return scratch;
  const std::string_view own_file = split_reference(ref).file;
  const std::string_view file = own_file.empty() ? std::string_view(document.base_file) : own_file;
  if (file.empty()) return scratch;
  // The base's own file part is relative to the page, not to itself.
  const std::string& from = own_file.empty() ? document.page : document.from;
  // Pages of one folder share answers. The frame is not in the key, so one SiteTargets fits one
  // frame.
  if (lookups.remembered)
    if (const SiteTarget* known = lookups.remembered->find(folder_part(from), file)) return *known;
  SiteTarget& target = scratch;
  const std::string decoded = url_path_decoded(file);
  target.resolved = true;
  target.path = resolve_file_part(frame, from, decoded);
  target.disk = lookups.find_on_disk(target.path);
  target.folder = names_folder_by_form(decoded) || target.disk.folder;
  if (target.folder)
    target.page = target.disk.folder ? index_page_of(target.disk.stored, lookups) : std::string();
  else
    target.page = target.disk.stored.empty() ? target.path : target.disk.stored;
  // This empties `scratch` into the table, so callers must use the returned reference.
  if (lookups.remembered) return lookups.remembered->remember(folder_part(from), file, std::move(target));
  return target;
}
