// Appdemo1: a small host application that shows how a program uses the
// vaskhelp viewer. Run it with the kit folder as the current folder.
#include <QApplication>

#include "demohostwindow.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Appdemo1"));
  DemoHostWindow window;
  window.show();
  return app.exec();
}
