#include "ui/windowbounds.h"

#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace Vaskhelp {

namespace {

// The outer window, frame included, is never smaller.
constexpr QSize minimumOuterSize(500, 350);

QSize frameOf(const QWidget* window) { return window->frameGeometry().size() - window->geometry().size(); }

}  // namespace

WindowBounds::WindowBounds(QWidget* window) : QObject(window), window_(window) {
  window_->setMinimumSize(minimumOuterSize);
}

void WindowBounds::watchFrame() {
  QTimer::singleShot(0, this, [this] { checkFrame(frameChecks); });
}

void WindowBounds::checkFrame(int checksLeft) {
  const QSize frame = frameOf(window_);
  if (frame.width() > 0 || frame.height() > 0 || checksLeft <= 1) {
    frameKnown();
    return;
  }
  QTimer::singleShot(frameCheckIntervalMs, this, [this, checksLeft] { checkFrame(checksLeft - 1); });
}

void WindowBounds::frameKnown() {
  frameKnown_ = true;
  // The smallest size counts the frame.
  const QSize frame = frameOf(window_);
  window_->setMinimumSize(std::max(1, minimumOuterSize.width() - frame.width()),
                          std::max(1, minimumOuterSize.height() - frame.height()));
  // Bounds asked for before were applied to the client area; now they go to
  // the outer window.
  applyOuter(std::exchange(boundsBeforeFrame_, Bounds{}));
}

void WindowBounds::apply(int top, int left, int height, int width) {
  const Bounds bounds{top, left, height, width};
  if (!frameKnown_) {
    // Kept to be applied again once the frame is known.
    auto keep = [](int& kept, int value) {
      if (value >= 0) kept = value;
    };
    keep(boundsBeforeFrame_.top, top);
    keep(boundsBeforeFrame_.left, left);
    keep(boundsBeforeFrame_.height, height);
    keep(boundsBeforeFrame_.width, width);
  }
  applyOuter(bounds);
}

void WindowBounds::applyOuter(const Bounds& bounds) {
  // Values are the outer window's; a negative one keeps the current value.
  const QRect outer = window_->frameGeometry();
  const QSize frame = outer.size() - window_->geometry().size();
  if (bounds.top >= 0 || bounds.left >= 0)
    window_->move(bounds.left >= 0 ? bounds.left : outer.left(), bounds.top >= 0 ? bounds.top : outer.top());
  if (bounds.height >= 0 || bounds.width >= 0) {
    int w = bounds.width >= 0 ? bounds.width : outer.width();
    int h = bounds.height >= 0 ? bounds.height : outer.height();
    // No larger than the screen can show; the smallest size still holds.
    if (const QScreen* shownOn = window_->screen()) {
      const QSize available = shownOn->availableGeometry().size();
      w = std::min(w, available.width());
      h = std::min(h, available.height());
    }
    window_->resize(std::max(w - frame.width(), 1), std::max(h - frame.height(), 1));
  }
}

}  // namespace Vaskhelp
