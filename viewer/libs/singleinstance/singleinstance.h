// One viewer window per title: a viewer started with the title of one that
// already runs hands over to it and ends. The build picks the platform's
// implementation: singleinstance_x11.cpp on X11 desktops,
// singleinstance_generic.cpp (no hand-over) elsewhere.
#pragma once

class QString;
class QWidget;

namespace Vaskhelp {

class SingleInstance {
 public:
  // The window class every viewer window carries (X11's WM_CLASS class, from
  // the application name), by which another viewer finds it.
  static constexpr char windowClass[] = "Tqzvask_helpf";

  // Looks for a viewer window whose caption is the given one, ignoring case.
  // When there is one it is made the foreground window and the answer is
  // true; this process's own windows count too.
  static bool handOver(const QString& caption);

  // True once a top-level window of this process is in the list where
  // handOver looks (on X11, the window manager's client list).
  static bool isListed(QWidget* window);

  // Makes a top-level window of this process the foreground window.
  static void bringToFront(QWidget* window);
};

}  // namespace Vaskhelp
