// Waiting while the window stays responsive.
#pragma once

namespace Vaskhelp::Util {

class ResponsiveWait {
 public:
  static constexpr int shortestMs = 60;
  static constexpr int longestMs = 10000;

  // Waits the given milliseconds, clamped to shortestMs..longestMs, while
  // the application handles its events (timer ticks, clicks, key presses).
  // Returns at once when a wait of this object is already running further
  // up the call stack.
  void wait(int milliseconds);
  bool isWaiting() const { return waiting_; }

 private:
  bool waiting_ = false;
};

}  // namespace Vaskhelp::Util
