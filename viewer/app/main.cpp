// vaskhelp, the help viewer: a topic list beside the help file, text search,
// and a host control file that a host application uses to steer it.
#include "singleinstance/singleinstance.h"
#include "ui/helpwindow.h"

#include <QApplication>

int main(int argc, char** argv) {
  // The window's X11 identity: WM_CLASS instance "vaskhelp", class
  // "Tqzvask_helpf", whatever the program file is called.
  if (qEnvironmentVariableIsEmpty("RESOURCE_NAME")) qputenv("RESOURCE_NAME", "vaskhelp");
  // The web view composes its frames with Qt Quick; the software renderer
  // marks search hits twice as fast as the OpenGL one and starts sooner (see
  // bench/README.md). A value set by the user, even an empty one, is kept.
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QLatin1String(Vaskhelp::SingleInstance::windowClass));

  Vaskhelp::HelpWindow window(QCoreApplication::arguments());
  // Start-up runs before the window appears, so an instance that hands over
  // to a running viewer, or cannot load its index, never shows a window.
  window.start();
  if (window.isClosing()) return 0;
  window.show();
  return app.exec();
}
