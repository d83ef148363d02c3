// One viewer per title, whatever the window manager does. The viewer that
// has a title answers a later start itself, over a local socket named after
// the title in the user's runtime folder (beside the title's lock file, so
// readable by the user only): the later viewer asks it to come forward, it
// raises its window when it has one and says so, and the later one ends.
// This needs no window manager and works under any Qt platform.
//
// Viewers of other builds answer no socket: for them a starting viewer
// takes the title's TitleLock and looks for a window with its title
// (SingleInstance::handOver); when there is none it keeps the lock until its
// own window is listed where the next viewer looks, then lets go.
#pragma once

#include "singleinstance/titlelock.h"

#include <QObject>
#include <QString>

class QDeadlineTimer;
class QLocalServer;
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

  // What a viewer that has the title answers on its socket.
  static constexpr char raisedAnswer[] = "raised\n";

  // The title's socket: the lock file's name ending in .sock instead of
  // .lock; empty when there is no folder for it.
  static QString socketPath(const QString& title);

  // Asks a viewer of the title to come forward, waiting for its answer until
  // the deadline; while the title's lock is held by another viewer that is
  // starting, waits for the lock as well. True when a viewer took over: this
  // one is to end, the lock let go. False when there is none: this viewer
  // now answers the title's socket, and keeps the lock (when it could be
  // had) until its window is listed.
  bool handOver(const QString& title);
  // From the window's first show: the lock is let go once the window is
  // listed, or after lockWaitMs.
  void watchListing();
  // Lets go of the lock and stops answering the socket (the window closes).
  void release();

 private:
  void checkListing(int checksLeft);
  void listen(const QString& path);
  void answer();

  QWidget* window_;
  TitleLock lock_;
  QLocalServer* server_ = nullptr;
};

}  // namespace Vaskhelp
