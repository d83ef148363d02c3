// The hand-over on X11: windows are found through the window manager's list
// (x11window.cpp). Under another Qt platform plugin on the same desktop
// (offscreen, Wayland) there is no hand-over.
#include "singleinstance/singleinstance.h"

#include "singleinstance/x11window.h"

#include <QGuiApplication>
#include <QString>
#include <QWidget>

namespace Vaskhelp {

namespace {

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}  // namespace

bool SingleInstance::handOver(const QString& caption) {
  if (!onX11()) return false;
  for (const X11Window::TopLevel& window : X11Window::findByClass(windowClass)) {
    const QString found =
        QString::fromUtf8(window.caption.data(), static_cast<qsizetype>(window.caption.size()));
    if (found.compare(caption, Qt::CaseInsensitive) == 0) {
      X11Window::activate(window.id);
      return true;
    }
  }
  return false;
}

bool SingleInstance::isListed(QWidget* window) {
  if (!onX11()) return true;
  const auto id = static_cast<unsigned long>(window->winId());
  for (const X11Window::TopLevel& listed : X11Window::findByClass(windowClass))
    if (listed.id == id) return true;
  return false;
}

void SingleInstance::bringToFront(QWidget* window) {
  // The X window is taken now: Qt may have replaced it since the last time.
  if (onX11())
    X11Window::activate(static_cast<unsigned long>(window->winId()));
  else
    window->activateWindow();
}

}  // namespace Vaskhelp
