/*
 * Measures waits with a steady clock, which changes of the system time don't move. The upper
 * limits are looser than the lower ones, since a loaded machine may return late but a wait must
 * not end early.
 */
#include "util/responsivewait.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>

#include <chrono>
#include <vector>

using namespace Vaskhelp::Util;

namespace {

using Clock = std::chrono::steady_clock;

long long millisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(ResponsiveWait, WaitsBetweenItsBounds) {
  struct Row {
    int ms;
    int at_least;
    int at_most;
  };
  // A request of 5 ms still has to last at least 60.
  for (const Row& r : std::vector<Row>{{5, 60, 1000}, {100, 100, 1500}}) {
    ResponsiveWait waiter;
    const auto t0 = Clock::now();
    waiter.wait(r.ms);
    const long long took = millisecondsSince(t0);
    EXPECT_GE(took, r.at_least) << r.ms;
    EXPECT_LE(took, r.at_most) << r.ms;
    EXPECT_FALSE(waiter.isWaiting());
  }
}

TEST(ResponsiveWait, HandlesTimersAndDoesNotNest) {
  ResponsiveWait waiter;
  int ticks = 0;
  long long nested_took = -1;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    ++ticks;
    // nested_took starts at -1, so only the first tick makes the nested call. It must return at
    // once; a real wait there would hold up the outer one for seconds.
    if (nested_took < 0) {
      const auto t0 = Clock::now();
      waiter.wait(60000);
      nested_took = millisecondsSince(t0);
    }
  });
  timer.start();
  waiter.wait(300);
  timer.stop();
  EXPECT_GT(ticks, 3);
  EXPECT_GE(nested_took, 0);
  EXPECT_LT(nested_took, 50);
}

TEST(ResponsiveWait, CapsAtTenSeconds) {
  ResponsiveWait waiter;
  const auto t0 = Clock::now();
  waiter.wait(60000);
  const long long took = millisecondsSince(t0);
  EXPECT_GE(took, 10000);
  EXPECT_LT(took, 11500);
}

}  // namespace
