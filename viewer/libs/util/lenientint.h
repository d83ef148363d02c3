// The viewer's lenient reading of a number (topic numbers, find requests).
#pragma once

#include <QStringView>

#include <cstdint>

namespace Vaskhelp::Util {

// Blanks are skipped, a minus sign anywhere makes the result negative, digits
// accumulate, any other character ends the walk. Signed 32-bit arithmetic
// that wraps on overflow.
std::int32_t parseInt(QStringView text);

}  // namespace Vaskhelp::Util
