/*
 * Works out which folders the orphan search covers and collects from them the files that fit the
 * unlinked patterns. The folders from unlinked_folders go into list_unlinked_candidates, and
 * candidate_name_id later turns a path from that result back into the index of its folded name.
 */
#include "linkcheck/unlinked_candidates.h"

#include <unordered_set>

#include "common/ascii.h"
#include "common/platform.h"
#include "common/wildcard.h"
#include "linkcheck/reference_file.h"
#include "linkcheck/site_keys.h"

std::vector<std::string> unlinked_folders(const std::vector<std::string>& patterns,
                                          bool every_pattern_folder) {
  std::vector<std::string> folders = {""};
  if (!every_pattern_folder) return folders;
  // Grows in step with folders: each entry is the on-disk key of the folder at the same index.
  std::vector<std::string> physical = {physical_folder("")};
  // A shell that expanded the patterns hands over one per page: each
  // folder as written is followed on disk once.
  std::unordered_set<std::string> written = {""};
  for (const std::string& pattern : patterns) {
    std::string folder = pattern.substr(0, platform_name_start(pattern));
    if (!written.insert(folder).second) continue;
    std::string key = physical_folder(folder);
    bool known = false;
    for (const std::string& seen : physical) known = known || seen == key;
    if (known) continue;
    physical.push_back(std::move(key));
    folders.push_back(std::move(folder));
  }
  return folders;
}

UnlinkedCandidates list_unlinked_candidates(const std::vector<std::string>& folders) {
  UnlinkedCandidates candidates;
  // Each folder's files, from one listing.
  std::vector<std::vector<std::string>> files;
  // One listing serves every pattern, so all of them see the same set of files.
  for (const std::string& folder : folders) files.push_back(platform_list_files(folder));
  for (const char* pattern : unlinked_patterns) {
    std::vector<std::string>& matches = candidates.by_pattern.emplace_back();
    for (std::size_t f = 0; f < folders.size(); ++f) {
      for (const std::string& file : files[f]) {
        if (!name_fits_record(file) || !wildcard_match(pattern, file.c_str())) continue;
        matches.push_back(folders[f] + file);
        std::string name = ascii_lowered(file);
        // The id is the size of names before the push. "Logo.GIF" may get 0; "logo.gif" from
        // another folder then finds 0 and adds nothing.
        if (candidates.ids.emplace(name, int(candidates.names.size())).second)
          candidates.names.push_back(std::move(name));
      }
    }
  }
  return candidates;
}

int candidate_name_id(const UnlinkedCandidates& candidates, const std::string& candidate) {
  // Throws std::out_of_range for a name that was not listed.
  return candidates.ids.at(ascii_lowered(std::string_view(candidate).substr(platform_name_start(candidate))));
}
