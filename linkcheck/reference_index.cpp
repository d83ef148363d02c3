/*
 * Turns the reference file into one block of NUL-ended lines and derives from it the tables that
 * answer whether a page or a mark exists. Loading runs in three passes: cut the bytes into lines,
 * label them and gather file records with their marks, then chain records of equal name. Plain
 * name lookups work as soon as loading is done. Lookups by site path also need index_site_keys
 * first, and they fill a cache inside the index as they go.
 */
#include "linkcheck/reference_index.h"

#include <algorithm>
#include <cstring>

#include "common/files.h"
#include "linkcheck/reference_file.h"

namespace {

// The value of a line as a lookup that reads the file line by line sees it:
// cut before " line#<".
std::string lookup_value(const char* line, std::size_t cut) {
  return cut > std::size_t(label_width) ? std::string(line + label_width, cut - label_width) : std::string();
}

}  // namespace

ReferenceIndex load_reference_index(FILE* handle) {
  ReferenceIndex index;
  // The lines as read_reference_line gives them, read a block at a time: a
  // line keeps its bytes up to its line feed or its first NUL, at most
  // record_buffer_size - 1 of them; the rest of a longer line is passed
  // over.
  constexpr std::size_t piece_limit = std::size_t(record_buffer_size) - 1;
  std::vector<char> block(65536);
  std::size_t piece_length = 0;
  bool in_piece = false;
  bool piece_cut = false;
  bool skipping = false;  // in the rest of a line longer than a piece
  for (;;) {
    const std::size_t got = std::fread(block.data(), 1, block.size(), handle);
    const char* bytes = block.data();
    std::size_t count = got;
    while (count > 0) {
      if (skipping) {
        const char* line_feed = static_cast<const char*>(std::memchr(bytes, '\n', count));
        // The rest of the long line may span several blocks, so skipping stays set for the next
        // read.
        if (!line_feed) break;
        const std::size_t through = std::size_t(line_feed - bytes) + 1;
        bytes += through;
        count -= through;
        skipping = false;
        continue;
      }
      if (!in_piece) {
        // An offset is kept, not a pointer, because text may move in memory as it grows.
        index.line_starts.push_back(index.text.size());
        in_piece = true;
        piece_length = 0;
        piece_cut = false;
      }
      std::size_t span = std::min(count, piece_limit - piece_length);
      const char* line_feed = static_cast<const char*>(std::memchr(bytes, '\n', span));
      const std::size_t kept = line_feed ? std::size_t(line_feed - bytes) : span;
      if (!piece_cut) {
        const char* nul = static_cast<const char*>(std::memchr(bytes, '\0', kept));
        index.text.append(bytes, nul ? std::size_t(nul - bytes) : kept);
        piece_cut = nul != nullptr;
      }
      if (line_feed) span = kept + 1;
      bytes += span;
      count -= span;
      // Bytes after a NUL are not stored but still count towards the limit.
      piece_length += span;
      if (line_feed || piece_length == piece_limit) {
        index.text.push_back('\0');
        in_piece = false;
        // With 1999 bytes before the line feed, the piece ends at the limit and the line feed is
        // then passed over, so no empty line is added.
        skipping = !line_feed;
      }
    }
    if (got < block.size()) break;
  }
  // A last line without a line feed still needs its NUL.
  if (in_piece) index.text.push_back('\0');

  index.labels.resize(index.line_count());
  for (std::size_t i = 0; i < index.line_count(); ++i) {
    const char* line = index.line(i);
    // Lookups see the line cut before its suffix, which may also cut a label.
    const char* suffix = find_line_suffix(line);
    std::size_t cut = suffix ? std::size_t(suffix - line) : std::strlen(line);
    RecordLabel label = record_label_of(line);
    index.labels[i] = label;
    // In "name:  line#<3>" the suffix starts at the label's last space, so cut is 6 and lookups
    // see no record, while scanned_paths below still gets "line#<3>".
    RecordLabel lookup_label = cut >= std::size_t(label_width) ? label : RecordLabel::None;
    if (lookup_label == RecordLabel::Name) {
      FileRecord record;
      record.name = lookup_value(line, cut);
      index.records.push_back(std::move(record));
    } else if (lookup_label == RecordLabel::Mark && !index.records.empty()) {
      std::string mark = lookup_value(line, cut);
      // A mark repeated within one record is kept once. Marks before the first file record belong
      // to none and are dropped.
      if (index.record_marks.find_or_add(record_mark_key(index.records.size() - 1, mark)).second)
        index.records.back().marks.push_back(std::move(mark));
    }
    if (label == RecordLabel::Name) index.scanned_paths.emplace_back(line + label_width);
  }
  auto& records = index.records;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i + 1 < records.size() && records[i + 1].name == records[i].name) records[i].next_is_same = true;
    auto [named, first_time] = index.records_by_name.find_or_add(records[i].name);
    if (first_time)
      named->first = std::uint32_t(i);
    else
      records[named->count - 1].next_named = std::int32_t(i);
    // For names a, b, a, the entry of a goes from first 0, count 1 to count 3, and record 0 gets
    // next_named 2. Until this line count - 1 is still the previous record of the name, which the
    // linking relies on.
    named->count = std::uint32_t(i + 1);
  }
  return index;
}

// The number goes in low byte first at a fixed width, so the keys of different records cannot run
// into each other: record 1 with mark "ab" gives bytes 1, 0, 0, 0, then "ab".
std::string record_mark_key(std::size_t record, std::string_view mark) {
  std::string key(4, '\0');
  for (std::size_t byte = 0; byte < 4; ++byte) key[byte] = char(record >> (8 * byte) & 0xff);
  key.append(mark);
  return key;
}

bool index_record_has_mark(const ReferenceIndex& index, std::size_t record, const std::string& mark) {
  return index.record_marks.find(record_mark_key(record, mark)) != nullptr;
}

bool index_find_in_records(const ReferenceIndex& index, const std::string& name, const std::string* mark) {
  const StringTableValue* named = index.records_by_name.find(name);
  if (!named) return false;
  if (!mark) return true;
  for (std::int32_t i = std::int32_t(named->first); i >= 0; i = index.records[std::size_t(i)].next_named) {
    if (index_record_has_mark(index, std::size_t(i), *mark)) return true;
    // For records a, b, a, a with the mark only in the last, record 0 leads on to record 2, which
    // stops the search with false.
    if (index.records[std::size_t(i)].next_is_same) return false;
  }
  return false;
}

void index_site_keys(ReferenceIndex& index, const SiteFrame& frame, PhysicalKeys& keys) {
  // Both maps go together, since the remembered answers point into the vectors of
  // records_by_site_key.
  index.records_by_site_key.clear();
  index.records_by_site_path.clear();
  for (std::size_t i = 0; i < index.records.size(); ++i)
    index.records_by_site_key[keys.key(absolute_path(frame, index.records[i].name))].push_back(i);
}

bool index_find_page(ReferenceIndex& index, PhysicalKeys& keys, const std::string& path,
                     const std::string* mark) {
  auto [known, asked_first] = index.records_by_site_path.try_emplace(path, nullptr);
  if (asked_first) {
    auto it = index.records_by_site_key.find(keys.key(path));
    // The pointer stays good while other keys are added, as unordered_map does not move its
    // elements. A miss stays null and is remembered too.
    if (it != index.records_by_site_key.end()) known->second = &it->second;
  }
  const std::vector<std::size_t>* records = known->second;
  if (!records) return false;
  if (!mark) return true;
  // Here every record of the page is tried, with no stop at neighbours of the same name.
  for (std::size_t i : *records)
    if (index_record_has_mark(index, i, *mark)) return true;
  return false;
}
