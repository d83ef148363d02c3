#include "util/lenientint.h"

namespace Vaskhelp::Util {

std::int32_t parseInt(QStringView text) {
  // Unsigned arithmetic wraps as the signed 32-bit original did, without the
  // undefined behaviour of signed overflow.
  std::uint32_t value = 0;
  bool negative = false;
  for (QChar c : text) {
    if (c == u' ') continue;
    if (c == u'-') {
      negative = true;
      continue;
    }
    if (c < u'0' || c > u'9') break;
    value = value * 10u + static_cast<std::uint32_t>(c.unicode() - u'0');
  }
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

}  // namespace Vaskhelp::Util
