// The zoom steps of Ctrl+plus and Ctrl+minus: the levels the engine's
// Ctrl+wheel goes through, so keys and wheel agree.
#pragma once

namespace Vaskhelp::PageZoom {

// The next level above (direction > 0) or below the factor, the factor
// itself at either end.
double step(double factor, int direction);

}  // namespace Vaskhelp::PageZoom
