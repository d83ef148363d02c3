/*
 * Turns INI text into a flat list of section, key and value entries and answers lookups by
 * scanning that list from the front. Load hands a file's bytes to Parse, which trims and
 * lower-cases names as it stores them; Value folds its arguments the same way, so plain equality
 * is enough to match. The typed readers all rest on Value and fall back to the caller's default.
 */
#include "ini/inifile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Ini {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  // The cast to unsigned char matters: tolower is undefined for the negative values that bytes
  // above 127 can have as plain char.
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<int> ParseInteger(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  // A lone sign, "$" or "0x" leaves no digits and is no number.
  if (s.empty()) return std::nullopt;
  // 64 bits, with the limit checked after each digit, so the next multiplication cannot overflow
  // however long the text is.
  std::int64_t value = 0;
  for (char c : s) {
    int d = base == 16 ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (d < 0) return std::nullopt;
    value = value * base + d;
    // Hexadecimal text may spell the full 32 bits (FFFFFFFF is -1), decimal
    // text must stay in the signed range.
    if (value > (base == 16 ? 0xFFFFFFFFLL : 0x80000000LL)) return std::nullopt;
  }
  // The sign applies after the 32-bit wrap: "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1.
  if (base == 16) {
    auto bits = static_cast<std::uint32_t>(value);
    std::int64_t v = static_cast<std::int32_t>(bits);
    return static_cast<int>(negative ? -v : v);
  }
  // The loop lets 2147483648 through for the sake of "-2147483648"; without the minus sign it is
  // rejected below.
  if (negative) return static_cast<int>(-value);
  if (value > 0x7FFFFFFF) return std::nullopt;
  return static_cast<int>(value);
}

IniFile IniFile::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return IniFile{};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(text);
}

IniFile IniFile::Parse(std::string_view text) {
  IniFile ini;
  // A NUL ends the text, as it ends a C string of the profile functions.
  if (auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  // A UTF-8 byte order mark left in place would hide a '[' that opens the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string section;
  bool in_section = false;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      std::size_t close = line.find(']');
      // Without a ']' the name runs to the end of the line; text after a ']' is ignored.
      std::string_view name = line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
      section = Lower(Trim(name));
      in_section = true;
      continue;
    }
    // Keys ahead of the first section header are dropped.
    if (!in_section) continue;
    // Only the first '=' splits, so "a=b=c" stores "b=c" under "a".
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string key = Lower(Trim(line.substr(0, eq)));
    std::string_view value = Trim(line.substr(eq + 1));
    // The size test keeps a single quote character from serving as both ends. Blanks inside the
    // quotes survive, as trimming came before.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    ini.entries_.push_back(Entry{section, std::move(key), std::string(value)});
  }
  return ini;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
  std::string s = Lower(Trim(section));
  std::string k = Lower(Trim(key));
  // Duplicate sections are read as one, in file order; the first occurrence
  // of a key wins.
  for (const Entry& e : entries_)
    if (e.section == s && e.key == k) return e.value;
  return std::nullopt;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  auto v = Value(section, key);
  if (!v || v->empty()) return std::string(def);
  return *v;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  auto v = Value(section, key);
  if (!v) return def;
  return ParseInteger(*v).value_or(def);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  // Text such as "yes" is no number, so it yields the default.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

}  // namespace Ini
