// Fuzzes the viewer's lenient number reading (topic numbers, find requests)
// against a plain reference: blanks skipped, any minus sign makes the number
// negative, the digits up to the first other character taken modulo 2^32,
// read as a signed 32-bit number.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <QString>

#include "util/lenientint.h"

namespace {

std::int32_t numberByTheRule(const QString& text) {
  std::string digits;
  bool negative = false;
  for (QChar c : text) {
    if (c == u' ') continue;
    if (c == u'-')
      negative = true;
    else if (c.unicode() >= u'0' && c.unicode() <= u'9')
      digits += static_cast<char>(c.unicode());
    else
      break;
  }
  // Up to 18 digits fit in 64 bits; longer runs are reduced piecewise.
  std::uint64_t value = 0;
  for (std::size_t pos = 0; pos < digits.size(); pos += 9) {
    const std::string piece = digits.substr(pos, 9);
    std::uint64_t scale = 1;
    for (std::size_t i = 0; i < piece.size(); ++i) scale *= 10;
    value = (value * scale + std::stoull(piece)) % (1ULL << 32);
  }
  if (negative) value = ((1ULL << 32) - value) % (1ULL << 32);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (Vaskhelp::Util::parseInt(text) != numberByTheRule(text)) std::abort();
  return 0;
}
