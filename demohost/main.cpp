// Appdemo1: a small host application that shows how a program uses the
// vaskhelp viewer. Run it with the kit folder as the current folder.
#include <QApplication>

#include <cstdio>

#include "display/displaycheck.h"

#include "demohostwindow.h"

int main(int argc, char* argv[]) {
  // Without a display the application object would abort the process.
  if (const auto problem = Vaskhelp::displayProblem("Appdemo1", argc, argv)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Appdemo1"));
  DemoHostWindow window;
  window.show();
  return app.exec();
}
