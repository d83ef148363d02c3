// Appdemo1: a small host application that shows how a program uses the
// vaskhelp viewer. Run it with the kit folder as the current folder.
#include <QApplication>

#include <cstdio>
#include <cstring>

#include "display/displaycheck.h"

#include "demohostwindow.h"

namespace {

// "--help" and "--version" as the only argument answer on standard output;
// true when one of them did. Runs before QApplication: no display is needed.
bool answeredInfoOption(int argc, char* argv[]) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fputs("usage: Appdemo1 (run it with the kit folder as the current folder)\n", stdout);
    return true;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::fputs("Appdemo1 " APPDEMO1_VERSION "\n", stdout);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (answeredInfoOption(argc, argv)) return std::fflush(stdout) == 0 ? 0 : 1;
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
