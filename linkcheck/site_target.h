// Where a reference of a page leads under the site rules (-s): the file
// part resolved against the page's folder or the site root, what lies there
// on disk, and for a folder the index page that stands for it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "linkcheck/site_paths.h"

// What lies at a path on disk. Each component matches exactly first, else
// the first entry in case-blind sorted order that matches, so that of two
// names differing only in case the exact one wins.
struct DiskEntry {
  std::string stored;         // the path as stored; empty when nothing is there
  bool regular_file = false;  // a regular file (a link to one counts)
  bool folder = false;        // there, and no regular file
};

struct SiteTarget;
class SiteTargets;

// The questions the site rules ask; the check pass answers them from its
// indexes, a straightforward reader from the disk and the reference file.
struct SiteLookups {
  // What lies at an absolute, normalized path.
  std::function<DiskEntry(const std::string& path)> find_on_disk;
  // True when a file record names the page at `path` (absolute and
  // normalized; two names of one file through symbolic links are one page,
  // see site_keys.h) and, when `mark` is not null, one such record holds
  // that mark.
  std::function<bool(const std::string& path, const std::string* mark)> find_page;
  // Told the file that each resolved reference reaches, in the order of the
  // reference file; may be empty.
  std::function<void(const std::string& stored)> reached;
  // Where resolved targets are remembered for the run; may be null.
  SiteTargets* remembered = nullptr;
};

struct SiteTarget {
  bool resolved = false;  // the reference leads to a path: it is no address and its file part is not empty
  std::string path;       // the absolute, normalized path the file part leads to
  DiskEntry disk;         // what lies there
  bool folder = false;    // a folder, by the reference's form or on disk
  // The page the reference stands for: the folder's index.html or
  // index.htm as stored (empty when it has neither), else the stored path,
  // else the path itself.
  std::string page;

  // The file on disk that the reference reaches, or an empty text.
  const std::string& reached() const { return folder ? page : disk.stored; }
};

// Where the references of a page lead from: the page itself, or what its
// <base href> names.
struct SiteDocument {
  std::string page;  // the page, absolute and normalized
  // What relative references resolve against: the page, or the page or
  // folder (then ending with a separator) that the base names.
  std::string from;
  // The base's file part as written ("" without a base): where a reference
  // without a file part leads ("#mark", "?query", "").
  std::string base_file;
  bool address = false;  // the base is an address: every reference of the page leads off the site
};

// The document of a page without a base.
SiteDocument page_document(std::string page);

// The document of a page (absolute and normalized) whose first <base href>
// holds `base`.
SiteDocument based_document(const SiteFrame& frame, std::string page, std::string_view base);

class SiteTargets {
 public:
  const SiteTarget* find(std::string_view folder, std::string_view file);
  const SiteTarget& remember(std::string_view folder, std::string_view file, SiteTarget target);

 private:
  std::string key_;  // the key of the last question
  std::unordered_map<std::string, SiteTarget> targets_;
};

// The file part that a reference of the document leads to: its own, or for
// one without a file part the base's (empty: the page itself).
std::string_view effective_file_part(const SiteDocument& document, std::string_view ref);

// Resolves a reference of the document: the file part (effective_file_part),
// percent escapes decoded, against the document's `from` (or, for the
// base's file part, against the page). An address, a reference of a page
// whose base is an address, and one that leads to the page itself are left
// unresolved. The answer is lookups.remembered's when it keeps one, else
// `scratch`.
const SiteTarget& resolve_site_target(const SiteFrame& frame, const SiteDocument& document,
                                      std::string_view ref, const SiteLookups& lookups, SiteTarget& scratch);
