// The checks of one reference: letter case, then whether it leads somewhere.
// The lookups they need come from a CheckLookups, so that the check pass can
// answer them from indexes while a straightforward reader answers them from
// the reference file and the disk.
#pragma once

#include <string>

struct CheckLookups {
  // True when the reference file has a record for `name` (and, when `mark`
  // is not null, that mark in it), by the rules of find_in_records.
  bool (*find_in_records)(const std::string& name, const std::string* mark);
  // The name and extension under which the file that `ref` names is
  // stored, found ignoring ASCII case; false when there is none.
  bool (*disk_name)(const std::string& ref, std::string& stored);
  // True when the reference names anything on disk, ASCII case ignored.
  bool (*file_exists)(const std::string& ref);
};

// What the check pass knows about where it is.
struct CheckPosition {
  std::string current_file;
  std::string current_directory;
  int current_line = 0;
};

extern CheckPosition check_position;

// Handles one line of the reference file as the check pass reads it: name:
// and cwd: lines move the position, ref: and image: lines are checked.
void check_line(const char* line, const CheckLookups& lookups);

// Writes one complaint line: "<file> (<line>): ", blanks up to the indent,
// the formatted text and a line feed.
void report(const std::string& file, const char* format, ...) __attribute__((format(printf, 2, 3)));

bool has_upper(const char* text);
bool has_lower(const char* text);

void check_case(const std::string& file, const std::string& ref, const CheckLookups& lookups);
void check_reference(const std::string& file, const std::string& ref, const CheckLookups& lookups);
void check_image(const std::string& file, const std::string& ref, const CheckLookups& lookups);
// kind nullptr stands for "file".
bool check_plain_file(const char* kind, const std::string& file, const std::string& ref,
                      const CheckLookups& lookups);
