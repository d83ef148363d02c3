// The window's outer bounds, the window manager's frame included, as the
// host control file asks for them. The frame comes some time after the
// window is first shown: bounds asked for before it is known are applied to
// the window as it is, kept, and applied again as the outer window's once it
// is known. The outer window is never smaller than 500 x 350 pixels, nor
// larger than the screen can show.
#pragma once

#include <QObject>

class QWidget;

namespace Vaskhelp {

class WindowBounds : public QObject {
  Q_OBJECT

 public:
  // After the first show, the frame is looked for this often, at most this
  // many times (a desktop without a window manager has none).
  static constexpr int frameCheckIntervalMs = 20;
  static constexpr int frameChecks = 150;

  // Gives the window its smallest size.
  explicit WindowBounds(QWidget* window);

  // The outer bounds in pixels; a negative value keeps the current one.
  void apply(int top, int left, int height, int width);
  // From the window's first show: looks for the frame until it is known.
  void watchFrame();

 private:
  struct Bounds {
    int top = -1;
    int left = -1;
    int height = -1;
    int width = -1;
  };
  void checkFrame(int checksLeft);
  void frameKnown();
  void applyOuter(const Bounds& bounds);

  QWidget* window_;
  // Bounds asked for before the frame was known (-1: keep): applied again,
  // as the outer window's, once it is.
  Bounds boundsBeforeFrame_;
  bool frameKnown_ = false;
};

}  // namespace Vaskhelp
