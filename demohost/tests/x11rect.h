// Where a top-level X window stands on the screen. Plain Xlib, kept apart
// from Qt headers, whose names clash with Xlib's macros.
#pragma once

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The window's inside (without the window manager's frame) in screen
// coordinates; all zero when the window or the display cannot be read.
ScreenRect x11WindowRect(unsigned long window);
