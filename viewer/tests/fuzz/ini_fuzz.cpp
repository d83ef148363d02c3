// Fuzzes the reader of the host control file. Beyond not crashing: the
// integer reading of the whole input matches a plain reference (an optional
// sign, decimal digits in the signed 32-bit range, or up to 32 bits of
// hexadecimal after '$' or "0x"), no value is longer than the most a value
// holds, and within one section the first occurrence of a key wins, whatever
// text comes before.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "common/ascii.h"
#include "ini/inifile.h"

using Vaskhelp::IniFile;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::optional<int> integerByTheRule(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  const bool hex =
      (!s.empty() && s.front() == '$') || (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'));
  if (hex) s.remove_prefix(s.front() == '$' ? 1 : 2);
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (hex ? !std::isxdigit(static_cast<unsigned char>(c)) : !std::isdigit(static_cast<unsigned char>(c)))
      return std::nullopt;
  while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
  if (s.size() > (hex ? 8u : 10u)) return std::nullopt;
  const unsigned long long v = std::stoull(std::string(s), nullptr, hex ? 16 : 10);
  if (hex) {
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - static_cast<std::uint32_t>(v)
                                                          : static_cast<std::uint32_t>(v));
    return static_cast<std::int32_t>(bits);
  }
  if (v > (negative ? 2147483648ULL : 2147483647ULL)) return std::nullopt;
  return static_cast<int>(negative ? -static_cast<long long>(v) : static_cast<long long>(v));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (IniFile::parseInteger(text) != integerByTheRule(text)) std::abort();

  const IniFile ini = IniFile::parse(text);
  for (const char* key : {"helpdir", "helpname", "helpidx", "helpnumb", "pleasefind", "top", "left", "height",
                          "width", "close", "timer_interval"}) {
    const std::optional<std::string> value = ini.value("options", key);
    if (value && value->size() > IniFile::maximumValueLength) std::abort();
    const std::string s = ini.readString("OPTIONS", key, "default");
    if (value && !value->empty() ? s != *value : s != "default") std::abort();
    const int n = ini.readInteger("Options", key, -7);
    if (n != (value ? integerByTheRule(*value).value_or(-7) : -7)) std::abort();
    (void)ini.readBool("options", key, true);
  }

  // A section of its own at the end: its first key wins over a later one
  // that differs only in letter case.
  text = text.substr(0, text.find('\0'));
  if (ascii_lowered(text).find("zz_fuzz_end") != std::string::npos) return 0;
  const IniFile more = IniFile::parse(text + "\n[zz_fuzz_end]\nkey = first\nKEY=second\n");
  if (more.value("ZZ_Fuzz_End", "Key") != std::optional<std::string>("first")) std::abort();
  return 0;
}
