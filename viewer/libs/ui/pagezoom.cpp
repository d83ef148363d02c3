/*
 * Finds the neighbouring zoom level by scanning the table from the near end, which relies on its
 * ascending order.
 */
#include "ui/pagezoom.h"

#include <array>

namespace Vaskhelp::PageZoom {

namespace {

constexpr std::array levels{0.25, 0.33, 0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                            1.25, 1.5,  1.75, 2.0,  2.5,  3.0, 4.0, 5.0};
// A factor of 1.0999 counts as 1.1, so stepping up gives 1.25.
constexpr double tolerance = 0.005;

}  // namespace

double step(double factor, int direction) {
  if (direction > 0) {
    for (double level : levels)
      if (level > factor + tolerance) return level;
  } else {
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
      if (*it < factor - tolerance) return *it;
  }
  return factor;
}

}  // namespace Vaskhelp::PageZoom
