/*
 * Turns INI text into a flat list of entries and answers lookups from that list. load() reads a
 * file and hands its bytes to parse(), which goes through the lines once and stores each accepted
 * key with its section. value() searches the list, and the typed readers add defaults and number
 * parsing on top of it. Names are folded both when stored and when looked up; folding on one side
 * only would make lookups miss.
 */
#include "ini/inifile.h"

#include "common/ascii.h"
#include "util/regularfile.h"

#include <algorithm>
#include <cstdint>

namespace Vaskhelp {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Section and key names match ignoring the case of ASCII letters.
std::string folded(std::string_view name) { return ascii_lowered(trimmed(name)); }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The sign is taken before the base prefix, so "-$10" is -16 while "$-10" is no number.
std::optional<int> IniFile::parseInteger(std::string_view text) {
  std::string_view s = trimmed(text);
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
  // A sign or prefix alone, or blank text, leaves no digits and is no number, not zero.
  if (s.empty()) return std::nullopt;
  // 64 bits leave room for one more digit before the range check below: the largest value that
  // passes it, times 16 plus 15, still fits.
  std::int64_t value = 0;
  for (char c : s) {
    int d = base == 16 ? hexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (d < 0) return std::nullopt;
    value = value * base + d;
    // Hexadecimal text may spell the full 32 bits (FFFFFFFF is -1), decimal
    // text must stay in the signed range.
    if (value > (base == 16 ? 0xFFFFFFFFLL : 0x80000000LL)) return std::nullopt;
  }
  if (base == 16) {
    // The 32 bits are read again as a signed number, so $FFFFFFFF becomes -1; a minus sign applies
    // after that.
    auto bits = static_cast<std::uint32_t>(value);
    std::int64_t v = static_cast<std::int32_t>(bits);
    return static_cast<int>(negative ? -v : v);
  }
  // The loop lets 2147483648 through for the sake of -2147483648; without the sign it is refused
  // on the next line.
  if (negative) return static_cast<int>(-value);
  if (value > 0x7FFFFFFF) return std::nullopt;
  return static_cast<int>(value);
}

IniFile IniFile::load(const QString& path) {
  const std::optional<QByteArray> text = Util::readRegularFile(path);
  // A file that cannot be read gives no entries, so every later lookup returns its default.
  if (!text) return IniFile{};
  return parse(std::string_view(text->constData(), static_cast<std::size_t>(text->size())));
}

IniFile IniFile::parse(std::string_view text) {
  IniFile ini;
  // A NUL ends the text, as it ends a C string of the profile functions.
  if (auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  // A UTF-8 byte order mark would otherwise stand before the first "[" and hide that section
  // header.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string section;
  bool in_section = false;
  std::vector<std::string> sectionsSeen;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trimmed(text.substr(pos, end - pos));
    // On a last line without a newline, end is the text's size, so pos passes it and the loop
    // ends.
    pos = end + 1;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // Without a "]" the rest of the line is the name; text after a "]" is ignored.
      std::size_t close = line.find(']');
      std::string_view name =
          line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
      section = folded(name);
      // A section whose name came before (ignoring case) is skipped whole:
      // only the first section of a name counts.
      in_section = std::find(sectionsSeen.begin(), sectionsSeen.end(), section) == sectionsSeen.end();
      if (in_section) sectionsSeen.push_back(section);
      continue;
    }
    // Drops keys before the first header as well as those of a repeated section.
    if (!in_section) continue;
    // Only the first "=" separates, so "a=b=c" gives key "a" and value "b=c".
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string key = folded(line.substr(0, eq));
    std::string_view value = trimmed(line.substr(eq + 1));
    // The size check keeps a single quote character from counting as both ends of a pair. Blanks
    // inside the quotes stay.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    // Cut last, so quotes and outer blanks do not count towards the limit.
    value = value.substr(0, maximumValueLength);
    ini.entries_.push_back(Entry{section, std::move(key), std::string(value)});
  }
  return ini;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
  const std::string s = folded(section);
  const std::string k = folded(key);
  // The first occurrence of a key in the section wins.
  for (const Entry& e : entries_)
    if (e.section == s && e.key == k) return e.value;
  return std::nullopt;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  // An empty value counts as missing here, though value() tells the two apart.
  const std::optional<std::string> v = value(section, key);
  if (!v || v->empty()) return std::string(defaultValue);
  return *v;
}

int IniFile::readInteger(std::string_view section, std::string_view key, int defaultValue) const {
  const std::optional<std::string> v = value(section, key);
  if (!v) return defaultValue;
  return parseInteger(*v).value_or(defaultValue);
}

// Text that is no number, such as "yes", gives the default and not true.
bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const {
  return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

}  // namespace Vaskhelp
