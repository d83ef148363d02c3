#include "linkcheck/reference_index.h"

#include <cstring>

#include "common/files.h"
#include "common/textscan.h"
#include "linkcheck/reference_file.h"

ReferenceIndex reference_index;

namespace {

// The value of a line as read_record_line gives it: cut before " line#<".
std::string lookup_value(const std::string& line) {
  const char* text = line.c_str();
  const char* suffix = find_text_nocase(text, line_suffix);
  std::size_t end = suffix ? std::size_t(suffix - text) : line.size();
  return end > std::size_t(label_width) ? line.substr(label_width, end - label_width) : std::string();
}

}  // namespace

void load_reference_index(FILE* handle) {
  reference_index = ReferenceIndex{};
  char buffer[record_buffer_size];
  while (read_line_stripped(buffer, record_buffer_size, handle)) reference_index.lines.emplace_back(buffer);

  for (const std::string& line : reference_index.lines) {
    // Lookups see the line cut before its suffix, which may also cut a label.
    const char* suffix = find_text_nocase(line.c_str(), line_suffix);
    std::string cut = suffix ? line.substr(0, std::size_t(suffix - line.c_str())) : line;
    RecordLabel lookup_label = record_label_of(cut.c_str());
    if (lookup_label == RecordLabel::Name) {
      FileRecord record;
      record.name = lookup_value(line);
      reference_index.records.push_back(std::move(record));
    } else if (lookup_label == RecordLabel::Mark && !reference_index.records.empty()) {
      reference_index.records.back().marks.insert(lookup_value(line));
    }
    if (record_label_of(line.c_str()) == RecordLabel::Name)
      reference_index.scanned_paths.push_back(line.substr(label_width));
  }
  auto& records = reference_index.records;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i + 1 < records.size() && records[i + 1].name == records[i].name) records[i].next_is_same = true;
    reference_index.records_by_name[records[i].name].push_back(i);
  }
}

bool index_find_in_records(const std::string& name, const std::string* mark) {
  auto it = reference_index.records_by_name.find(name);
  if (it == reference_index.records_by_name.end()) return false;
  if (!mark) return true;
  for (std::size_t i : it->second) {
    const FileRecord& record = reference_index.records[i];
    if (record.marks.count(*mark)) return true;
    if (record.next_is_same) return false;
  }
  return false;
}
