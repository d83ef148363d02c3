// The viewer's reader of INI files (the host control file). It gives the
// results of the Windows profile functions: section and key names match
// ignoring case, values lose surrounding blanks, the first section of a name
// counts (a later one of the same name is skipped), the first occurrence of a
// key wins, and a value enclosed in one pair of matching quotes loses them.
// A value is read up to maximumValueLength bytes, as the profile functions
// fill a caller's buffer of 2,048 characters: no value of a control file can
// make the viewer hold (or navigate to) more than that.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vaskhelp {

class IniFile {
 public:
  // The longest value read; the rest of a longer one is dropped.
  static constexpr std::size_t maximumValueLength = 2047;

  // Integer value text: an optional sign, then decimal digits, or hexadecimal
  // digits after '$' or "0x"; surrounding blanks are allowed. Anything else,
  // and a number outside the signed 32-bit range, is no number.
  static std::optional<int> parseInteger(std::string_view text);

  // Reads the file: a regular file only, at most the viewer's bound for data
  // files, up to its first NUL. Anything else (missing, unreadable, a FIFO, a
  // device) gives an empty one.
  static IniFile load(const QString& path);
  // Values are bytes as the file holds them (the locale's encoding).
  static IniFile parse(std::string_view text);

  // The value of a key, or nothing when the section or key is missing.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  // The value, or the default when the key is missing or its value empty.
  std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  // The integer value, or the default when missing, empty or no number.
  int readInteger(std::string_view section, std::string_view key, int defaultValue) const;
  // readInteger with 0 or 1 as the default; non-zero means true.
  bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;

 private:
  struct Entry {
    std::string section;  // ASCII letters lower-cased
    std::string key;      // ASCII letters lower-cased
    std::string value;
  };
  std::vector<Entry> entries_;
};

}  // namespace Vaskhelp
