// Finding referenced and scanned files on disk with ASCII case ignored: each
// path component matches exactly first, else the first entry in case-blind
// sorted order (platform_find_nocase). A DiskLookup reads each folder's
// listing once and remembers every path it resolved for the run (in a
// compact table, as the check pass asks about every distinct link), so that
// thousands of lookups in one large folder stay cheap.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "common/files.h"
#include "linkcheck/string_table.h"
#include "linkcheck/site_target.h"

class DiskLookup {
 public:
  DiskLookup() = default;
  DiskLookup(DiskLookup&&) = default;
  DiskLookup& operator=(DiskLookup&&) = default;
  DiskLookup(const DiskLookup&) = delete;
  DiskLookup& operator=(const DiskLookup&) = delete;

  // The stored path that `path` spells, or an empty text when some component
  // is not there.
  std::string find_nocase(const std::string& path);

  // The name under which the file that `ref` names is stored (what
  // stored_file_name gives); false when there is none.
  bool disk_name(const std::string& ref, std::string& stored);

  // True when the reference names anything on disk, ASCII case ignored.
  bool file_exists(const std::string& ref);

  // What lies at a path (the site rules' question), remembered per path.
  const DiskEntry& entry_at(const std::string& path);

 private:
  // One folder's entries: the first entry in sorted order for each folded name.
  using FolderIndex = std::unordered_map<std::string, std::string>;

  // What the check pass asked about the last reference: it asks about one
  // reference twice in a row (its case, then its existence), and about each
  // distinct link once, so only the last answer is kept.
  struct RefAnswer {
    std::string ref;
    bool found_known = false;
    std::string found;  // find_nocase(ref)
    bool name_known = false;
    bool has_name = false;
    std::string stored;
    bool existence_known = false;
    bool exists = false;
  };

  const FolderIndex& folder_index(const std::string& folder);
  RefAnswer& answer_for(const std::string& ref);
  const std::string& found_for(RefAnswer& answer);

  std::unordered_map<std::string, FolderIndex> folders_;
  StringTable resolved_;  // path -> its stored path in found_paths_ (count 0: none)
  std::vector<std::string> found_paths_;
  std::unordered_map<std::string, DiskEntry> entries_;  // path -> what lies there
  RefAnswer last_;
};

// The text after the last folder separator of a path (all of it without one).
std::string final_component(const std::string& path);

// What lies at a path that platform_find_nocase gave (empty: nothing).
DiskEntry disk_entry_at(const std::string& stored_path);

// The final component of a resolved path when it names a regular, non-hidden
// file (what files_matching would hand out); false otherwise.
bool stored_file_name(const std::string& resolved, std::string& stored);

// Opens a scanned file for reading as text under the stored path found for
// its record name, or under the record name itself when none was found; an
// empty handle when that fails.
FileHandle open_scanned_file(const std::string& path, const std::string& found);
