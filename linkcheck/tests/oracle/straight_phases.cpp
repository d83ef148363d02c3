/*
 * Checks references and looks for orphans by rereading files and asking the disk anew, with no
 * index kept between questions. The check pass reads the reference file through
 * run.reference.stream and answers lookups through a second handle. The orphan search then rewinds
 * that same stream for each candidate and judges the records one after another. Both share
 * run.site, which has to be set up before either starts when the site rules are on.
 */
#include "linkcheck/tests/oracle/straight_phases.h"

#include "common/files.h"
#include "common/messages.h"
#include "common/patterns.h"
#include "common/platform.h"
#include "common/textscan.h"
#include "linkcheck/check_rules.h"
#include "linkcheck/disk_lookup.h"
#include "linkcheck/entry_pages.h"
#include "linkcheck/orphan_search.h"
#include "linkcheck/reference_file.h"
#include "linkcheck/site_keys.h"
#include "linkcheck/site_paths.h"
#include "linkcheck/site_target.h"

namespace {

bool straight_disk_name(const std::string& ref, std::string& stored) {
  return stored_file_name(platform_find_nocase(ref), stored);
}

// An empty path from platform_find_nocase means nothing matched, so file_exists is asked only
// about a path that was found.
bool straight_file_exists(const std::string& ref) {
  std::string found = platform_find_nocase(ref);
  return !found.empty() && file_exists(found.c_str());
}

DiskEntry straight_find_on_disk(const std::string& path) { return disk_entry_at(platform_find_nocase(path)); }

// What the site rules ask of the disk, asked of the disk every time.
SiteLookups straight_disk_lookups() {
  // find_page stays unset here; straight_check_pass adds it, while check_mentioned resolves its
  // targets without it.
  SiteLookups lookups;
  lookups.find_on_disk = straight_find_on_disk;
  return lookups;
}

// The candidates of one unlinked pattern in the folders, folder by folder.
std::vector<std::string> candidates_of_pattern(const std::vector<std::string>& folders, const char* pattern) {
  // Folder and pattern are joined as they stand, so a folder must bring its own separator. Only
  // the last component has to fit a record; a file whose own name does not is no candidate.
  std::vector<std::string> matches;
  for (const std::string& folder : folders)
    for (std::string& match : files_matching(folder + pattern))
      if (name_fits_record(final_component(match))) matches.push_back(std::move(match));
  return matches;
}

}  // namespace

void straight_check_references(RefscoutRun& run) {
  std::fputs("(checking references....)\n", stderr);
  if (run.settings.site_rules) run.site = make_site_frame(platform_current_folder(), run.settings.site_root);
  straight_check_pass(run);
  if (run.settings.unlinked_search && !run.settings.references_only) search_every_unlinked(run);
}

void search_every_unlinked(RefscoutRun& run) {
  const std::vector<std::string> folders = unlinked_folders(run.settings.patterns, run.settings.site_rules);
  for (const char* pattern : unlinked_patterns) search_unlinked(run, folders, pattern);
}

bool read_record_line(FILE* handle, char* buffer) {
  if (!read_reference_line(buffer, handle)) return false;
  // With the suffix gone, the rest of the line compares equal to a bare name or mark.
  if (char* suffix = find_text_nocase(buffer, line_suffix)) *suffix = '\0';
  return true;
}

bool straight_find_in_records(FILE* lookup, const std::string& name, const std::string* mark) {
  std::rewind(lookup);
  bool in_record = false;
  char line[record_buffer_size];
  while (read_record_line(lookup, line)) {
    RecordLabel label = record_label_of(line);
    if (label == RecordLabel::Name) {
      if (name != line + label_width) {
        in_record = false;
        continue;
      }
      // in_record is still set only when the record just before had the same name, and then the
      // search gives up. With records a, a the second is not searched for the mark; with a, b, a
      // the b clears the flag and the last a is searched.
      if (in_record) return false;
      if (!mark) return true;
      in_record = true;
    } else if (label == RecordLabel::Mark && in_record) {
      if (*mark == line + label_width) return true;
    }
  }
  return false;
}

bool straight_find_page(FILE* lookup, const SiteFrame& frame, const std::string& path,
                        const std::string* mark) {
  std::rewind(lookup);
  bool in_record = false;
  char line[record_buffer_size];
  while (read_record_line(lookup, line)) {
    RecordLabel label = record_label_of(line);
    if (label == RecordLabel::Name) {
      // Keys of absolute paths are compared, not spellings, so records that name the page
      // differently all count, and the search goes on through each of them.
      in_record = physical_key(absolute_path(frame, line + label_width)) == physical_key(path);
      if (in_record && !mark) return true;
    } else if (label == RecordLabel::Mark && in_record) {
      if (*mark == line + label_width) return true;
    }
  }
  return false;
}

void straight_check_pass(RefscoutRun& run) {
  // A second handle on the reference file, rewound for every lookup.
  FileHandle lookup = open_file(run.reference.name.c_str(), "r");
  SiteLookups site = straight_disk_lookups();
  site.find_page = [&lookup, &run](const std::string& path, const std::string* mark) {
    return straight_find_page(lookup.get(), run.site, path, mark);
  };
  const CheckLookups lookups = {
      [&lookup](const std::string& name, const std::string* mark) {
        return straight_find_in_records(lookup.get(), name, mark);
      },
      straight_disk_name,
      straight_file_exists,
      site,
  };
  // The stream is not rewound here, so the caller must hand it over at its start. Lookups move
  // only their own handle; sharing this one would send the loop below back to the top.
  run.position = CheckPosition{};
  char line[record_buffer_size];
  while (read_reference_line(line, run.reference.stream.get()))
    check_labelled_line(run, line, record_label_of(line), lookups);
}

void search_unlinked(RefscoutRun& run, const std::vector<std::string>& folders, const char* pattern) {
  const std::vector<std::string> matches = candidates_of_pattern(folders, pattern);
  // A pattern without candidates prints no progress line.
  if (matches.empty()) return;
  std::fprintf(stderr, "(checking for unlinked %s....)\n", pattern);
  for (const std::string& match : matches) check_mentioned(run, match);
}

void check_mentioned(RefscoutRun& run, const std::string& candidate) {
  // A record mentions the candidate when one of its references reaches it
  // (site rules only), else when its file holds the name. Its reference
  // lines follow its name: line, so a record is judged at the next one.
  const SiteLookups disk = straight_disk_lookups();
  const std::string candidate_key = physical_key(absolute_path(run.site, candidate));
  bool in_record = false;
  bool reached = false;
  std::string path;
  SiteDocument document;
  std::rewind(run.reference.stream.get());
  char line[record_buffer_size];
  for (;;) {
    // The end of the file is treated like one more name: line, so that the last record is judged
    // too.
    bool more = read_reference_line(line, run.reference.stream.get()) != nullptr;
    RecordLabel label = more ? record_label_of(line) : RecordLabel::None;
    if (!more || label == RecordLabel::Name) {
      // This judges the record that has just ended, so path must not take the new name until
      // afterwards. A reached candidate saves opening the file; otherwise only its last component
      // is searched for, without the folder.
      if (in_record && (reached || mentions(path, final_component(candidate)))) return;
      if (!more) break;
      in_record = true;
      reached = false;
      path = line + label_width;
      document = page_document(parse_value(path.c_str()).value);
    } else if (run.settings.site_rules && in_record && label == RecordLabel::Base) {
      // The new base applies to the reference lines after it, and document.page is passed on so
      // the page itself is kept.
      document = based_document(run.site, document.page, parse_value(line + label_width).value);
    } else if (run.settings.site_rules && in_record && !reached &&
               (label == RecordLabel::Ref || label == RecordLabel::Image)) {
      std::string ref = parse_value(line + label_width).value;
      SiteTarget scratch;
      const std::string target = resolve_site_target(run.site, document, ref, disk, scratch).reached();
      // A reference that resolves to no path never counts as reaching the candidate.
      reached = !target.empty() && physical_key(target) == candidate_key;
    }
  }
  if (!is_entry_page(run, candidate)) run.report.unused(candidate);
}

bool mentions(const std::string& path, const std::string& candidate) {
  // A file that cannot be opened counts as not mentioning the name, and the warning comes again
  // for each candidate that gets this far. With b.htm deleted, a.htm and c.htm each warn once, but
  // c.gif does not, as a.htm mentions it first.
  FileHandle in = open_scanned_file(path, platform_find_nocase(path));
  if (!in) {
    warn("couldn't open %s", path.c_str());
    return false;
  }
  char line[record_buffer_size];
  while (read_line_stripped(line, record_buffer_size, in.get())) {
    // Any substring counts, so "data.gif" mentions a.gif. A name split over two lines, or over two
    // pieces of a line longer than the buffer, is not found.
    if (find_text_nocase(line, candidate.c_str())) return true;
  }
  return false;
}
