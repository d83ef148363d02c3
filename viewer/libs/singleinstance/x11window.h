// Finding and activating top-level X11 windows, behind the X11 hand-over.
// Plain C++ only: the Xlib headers behind this interface define macros (None,
// Bool, Status) that clash with Qt's, so no Qt header may meet them.
#pragma once

#include <string>
#include <vector>

namespace Vaskhelp::X11Window {

struct TopLevel {
  unsigned long id;     // the client window
  std::string caption;  // _NET_WM_NAME, else WM_NAME (UTF-8)
};

// The top-level client windows whose WM_CLASS class is exactly wmClass, from
// the window manager's _NET_CLIENT_LIST, or the root's children when no
// window manager runs. Empty when no X display can be opened.
std::vector<TopLevel> findByClass(const std::string& wmClass);

// Makes the window the foreground window: _NET_ACTIVE_WINDOW when a window
// manager runs, else raise and input focus. False when no display opened.
bool activate(unsigned long id);

}  // namespace Vaskhelp::X11Window
