#include "util/responsivewait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace Vaskhelp::Util {

void ResponsiveWait::wait(int milliseconds) {
  if (waiting_) return;
  waiting_ = true;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end =
      Clock::now() + std::chrono::milliseconds(std::clamp(milliseconds, shortestMs, longestMs));
  // A local event loop handles timer ticks, clicks and key presses until the
  // wait time has passed, without spinning the processor.
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) break;
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    if (loop.exec() != 0) break;  // the application is quitting
    if (QCoreApplication::closingDown()) break;
  }
  waiting_ = false;
}

}  // namespace Vaskhelp::Util
