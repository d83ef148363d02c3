// The viewer's reader of INI files (the host control file). It gives the
// results of the Windows profile functions: section and key names match
// ignoring case, values lose surrounding blanks, the first occurrence of a key
// wins, and a value enclosed in one pair of matching quotes loses them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ini {

// Integer value text: an optional sign, then decimal digits, or hexadecimal
// digits after '$' or "0x"; surrounding blanks are allowed. Anything else,
// and a number outside the signed 32-bit range, is no number.
std::optional<int> ParseInteger(std::string_view text);

class IniFile {
 public:
  // Reads the whole file; a file that cannot be read gives an empty one.
  static IniFile Load(const std::string& path);
  static IniFile Parse(std::string_view text);

  // The value of a key, or nothing when the section or key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // The value, or the default when the key is missing or its value empty.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  // The integer value, or the default when missing, empty or no number.
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  // ReadInteger with 0 or 1 as the default; non-zero means true.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;

 private:
  struct Entry {
    std::string section;  // lower-cased
    std::string key;      // lower-cased
    std::string value;
  };
  std::vector<Entry> entries_;
};

}  // namespace Ini
