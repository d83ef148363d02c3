// The hand-over of a title between viewers started at nearly the same time:
// under the title's TitleLock a viewer looks for a window with its title
// (SingleInstance::handOver); when there is none it keeps the lock until its
// own window is listed where the next viewer looks, then lets go, so that
// two starts at once leave one window.
#pragma once

#include "singleinstance/titlelock.h"

#include <QObject>

class QString;
class QWidget;

namespace Vaskhelp {

class TitleHandOver : public QObject {
  Q_OBJECT

 public:
  // A viewer waits at most this long for another one starting with the same
  // title to list its window; the lock is kept at most this long, the window
  // looked for in the list this often.
  static constexpr int lockWaitMs = 10000;
  static constexpr int listingCheckIntervalMs = 50;

  // window: the viewer's own top-level window, not yet captioned with the
  // title (so that it never finds itself).
  explicit TitleHandOver(QWidget* window);

  // Takes the title's lock, waiting for a viewer starting with it, then
  // looks for a viewer window with the title. True when there is one: it
  // was brought to the foreground, the lock is let go, and this viewer is to
  // end. False otherwise, the lock (when it could be had) kept.
  bool handOver(const QString& title);
  // From the window's first show: the lock is let go once the window is
  // listed, or after lockWaitMs.
  void watchListing();
  // Lets go of the lock now (the window closes).
  void release();

 private:
  void checkListing(int checksLeft);

  QWidget* window_;
  TitleLock lock_;
};

}  // namespace Vaskhelp
