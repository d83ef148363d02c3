/*
 * Opens its own short connection to the X server for each question.
 */
#include "x11rect.h"

#include <X11/Xlib.h>

ScreenRect x11WindowRect(unsigned long window) {
  ScreenRect rect;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return rect;
  XWindowAttributes attributes;
  Window child;
  // The attributes give a position relative to the parent window, so the origin is translated to
  // the root.
  if (XGetWindowAttributes(display, window, &attributes) &&
      XTranslateCoordinates(display, window, attributes.root, 0, 0, &rect.x, &rect.y, &child)) {
    rect.width = attributes.width;
    rect.height = attributes.height;
  }
  XCloseDisplay(display);
  return rect;
}
