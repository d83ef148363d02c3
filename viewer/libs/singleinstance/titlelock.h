// A lock per viewer title, held from before a viewer looks for another one
// with its title until its own window is listed, so that two viewers started
// at nearly the same time do not both open a window. It is a lock file taken
// with flock in the user's runtime folder ($XDG_RUNTIME_DIR, else
// /tmp/vaskhelp-<uid>), named after a hash of the title in lower case; the
// system drops the lock when the process ends.
#pragma once

#include <QString>

namespace Vaskhelp {

class TitleLock {
 public:
  TitleLock() = default;
  ~TitleLock();
  TitleLock(TitleLock&& other) noexcept;
  TitleLock& operator=(TitleLock&& other) noexcept;
  TitleLock(const TitleLock&) = delete;
  TitleLock& operator=(const TitleLock&) = delete;

  // Waits until the title's lock is free, at most timeoutMs, and takes it.
  // When it stays taken or the lock file cannot be opened, the result holds
  // nothing (the viewer goes on without it).
  static TitleLock acquire(const QString& title, int timeoutMs);
  // The lock file of a title; empty when no folder for it can be had.
  static QString lockFilePath(const QString& title);

  bool isHeld() const { return fd_ >= 0; }
  void release();

 private:
  explicit TitleLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace Vaskhelp
