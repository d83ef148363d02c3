#include "singleinstance/titlehandover.h"

#include "singleinstance/singleinstance.h"

#include <QString>
#include <QTimer>
#include <QWidget>

namespace Vaskhelp {

namespace {

constexpr int listingChecks = TitleHandOver::lockWaitMs / TitleHandOver::listingCheckIntervalMs;

}  // namespace

TitleHandOver::TitleHandOver(QWidget* window) : QObject(window), window_(window) {}

bool TitleHandOver::handOver(const QString& title) {
  // A viewer of this title that is starting holds the lock until its window
  // can be found; this one waits for it, then looks.
  lock_ = TitleLock::acquire(title, lockWaitMs);
  if (!SingleInstance::handOver(title)) return false;
  lock_.release();
  return true;
}

void TitleHandOver::watchListing() { checkListing(listingChecks); }

void TitleHandOver::release() { lock_.release(); }

void TitleHandOver::checkListing(int checksLeft) {
  if (!lock_.isHeld()) return;
  if (checksLeft <= 1 || SingleInstance::isListed(window_)) {
    lock_.release();
    return;
  }
  QTimer::singleShot(listingCheckIntervalMs, this, [this, checksLeft] { checkListing(checksLeft - 1); });
}

}  // namespace Vaskhelp
