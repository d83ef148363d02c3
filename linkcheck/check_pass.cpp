#include "linkcheck/check_pass.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "linkcheck/check_rules.h"
#include "linkcheck/reference_file.h"
#include "linkcheck/site_paths.h"
#include "linkcheck/string_table.h"

namespace {

// The complaints of each link as first worked out, by its label and value
// (and, for a fragment of the page itself, the page): without the site
// rules they depend on nothing else, so a link met again only has them
// written once more. Under the site rules they depend also on the page's
// document (add_site_context): a link met again there has them written once
// more, and the file it reaches was told at its first, earliest, check.
class RememberedLinks {
 public:
  void check(RefscoutRun& run, RecordLabel label, const std::string& value, const CheckLookups& lookups) {
    const std::string& file = run.position.current_file;
    key_.assign(1, label == RecordLabel::Ref ? 'r' : 'i');
    key_ += value;
    if (run.settings.site_rules) {
      add_site_context(run.position, value);
    } else if (label == RecordLabel::Ref && !value.empty() && value[0] == '#') {
      key_ += '\0';
      key_ += file;
    }
    auto [known, first_time] = links_.find_or_add(key_);
    if (first_time) {
      const std::size_t first = texts_.size();
      HeldComplaints held(texts_);
      check_link(run, label, value, lookups, held);
      *known = {std::uint32_t(first), std::uint32_t(texts_.size() - first)};
    }
    const ComplaintPlace place = {file, run.position.current_line, label == RecordLabel::Image, value};
    for (std::uint32_t i = 0; i < known->count; ++i) run.report.complaint(place, texts_[known->first + i]);
  }

 private:
  // Adds to the key what the site rules' checks of a link ask of the page
  // that holds it (site_checks.h): nothing but the base when the base is an
  // address; for a link with a file part of its own, the folder it
  // resolves against; else the page as named (its fragment is the page's,
  // the complaint names the page) and the base's file part. The context
  // goes in by its number, so that most keys stay short enough to lie in
  // the table's slots; a page's two contexts are numbered at its first
  // link of each kind.
  void add_site_context(const CheckPosition& position, const std::string& value) {
    const SiteDocument& document = position.document;
    if (page_.record != position.record || page_.address != document.address || page_.from != document.from) {
      page_.record = position.record;
      page_.address = document.address;
      page_.from = document.from;
      page_.own_file = page_.no_file = 0;
    }
    const bool own_file = document.address || !split_reference(value).file.empty();
    std::uint32_t& number = own_file ? page_.own_file : page_.no_file;
    if (number == 0) {
      if (document.address) {
        context_.assign(1, '@');
      } else if (own_file) {
        context_.assign(1, '/');
        context_ += folder_part(document.from);
      } else {
        context_.assign(1, '#');
        context_ += position.current_file;
        context_ += '\0';
        context_ += document.base_file;
      }
      auto [known, first_time] = contexts_.find_or_add(context_);
      if (first_time) known->first = std::uint32_t(contexts_.size());
      number = known->first;
    }
    key_ += '\0';
    for (int shift = 0; shift < 32; shift += 8) key_ += char((number >> shift) & 0xff);
  }

  // Complaints kept, to be written wherever the link comes.
  class HeldComplaints final : public ComplaintSink {
   public:
    explicit HeldComplaints(std::vector<std::string>& texts) : texts_(texts) {}
    void complain(std::string text) override { texts_.push_back(std::move(text)); }

   private:
    std::vector<std::string>& texts_;
  };

  // The context numbers of the page whose links are being checked (0: not
  // yet worked out), valid while its record and document stay.
  struct PageContexts {
    std::ptrdiff_t record = -1;
    bool address = false;
    std::string from;
    std::uint32_t own_file = 0;
    std::uint32_t no_file = 0;
  };

  std::string key_;
  std::string context_;
  PageContexts page_;
  StringTable contexts_;  // -s: each page context met, by its number
  StringTable links_;     // per link: its complaints in texts_ (first, count)
  std::vector<std::string> texts_;
};

}  // namespace

void check_pass(RefscoutRun& run) {
  run.index = load_reference_index(run.reference.stream.get());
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
  RememberedLinks remembered;
  for (std::size_t i = 0; i < run.index.line_count(); ++i) {
    const char* line = run.index.line(i);
    const RecordLabel label = run.index.labels[i];
    // Under the site rules a link before the first file record is checked
    // afresh: it has no document.
    if ((label == RecordLabel::Ref || label == RecordLabel::Image) &&
        (!run.settings.site_rules || run.position.record >= 0)) {
      ParsedValue parsed = parse_value(line + label_width);
      run.position.current_line = parsed.line;
      remembered.check(run, label, parsed.value, lookups);
      continue;
    }
    check_labelled_line(run, line, label, lookups);
  }
}
