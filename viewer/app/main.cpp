// vaskhelp, the help viewer: a topic list beside the help file, text search,
// and a host control file that a host application uses to steer it.
#include "browser/engineflags.h"
#include "display/displaycheck.h"
#include "hostchannel/hostchannel.h"
#include "singleinstance/singleinstance.h"
#include "ui/helpwindow.h"
#include "util/filenames.h"
#include "util/topicnames.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace {

// "--help" and "--version" as the only argument answer on standard output;
// true when one of them did. Runs before QApplication: no display is needed.
bool answeredInfoOption(int argc, char** argv) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fputs(
        "usage: vaskhelp [title [control-file]]\n"
        "Shows a program's help: the topic list beside the help file, a search that\n"
        "marks every hit, and go back. A host program starts it and steers it.\n"
        "\n"
        "  title         the window's caption, '_' for blanks (Kritzel_Help); a second\n"
        "                start with the same title brings the running viewer forward\n"
        "  control-file  the host control file, read and deleted on every tick\n"
        "                (default vaskhelp.ini; a relative name is taken from the\n"
        "                viewer's program folder, so hosts pass an absolute one)\n"
        "  --help        this text;  --version  the version\n"
        "\n"
        "Control file: section [options], keys helpdir, helpname, helpidx, helpnumb,\n"
        "top, left, height, width, pleasefind (a topic text or number), close=1,\n"
        "timer_interval (milliseconds).\n"
        "\n"
        "Keys: Ctrl+F search, Ctrl+L topic filter, F3 / Shift+F3 next / previous hit,\n"
        "Left / Right fold / unfold in the topic list, Alt+Left / Alt+Right back /\n"
        "forward, Ctrl+P print, Ctrl+plus / Ctrl+minus / Ctrl+0 zoom. The window's\n"
        "size is remembered per title in $XDG_CONFIG_HOME/vaskhelp.\n"
        "See vaskhelp(1).\n",
        stdout);
    return true;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::fputs("vaskhelp " VASKHELP_VERSION "\n", stdout);
    return true;
  }
  return false;
}

// What the command line asks of the window: "vaskhelp [title [control-file]]".
struct CommandLine {
  QString title;            // blanks for the underscores; empty: none
  QString controlFilePath;  // absolute
};

// A title shorter than this is not used: the caption stays the version
// caption and no other viewer is looked for.
constexpr qsizetype minimumTitleLength = 2;

// arguments: the program name first. Runs once QApplication is made (a
// relative control file is found in the program folder).
CommandLine readCommandLine(const QStringList& arguments) {
  CommandLine read;
  if (arguments.size() > 1) read.title = Vaskhelp::Util::underscoresToSpaces(arguments[1]);
  if (read.title.size() < minimumTitleLength) read.title.clear();
  QString controlFile = QLatin1String(Vaskhelp::HostChannel::defaultControlFileName);
  if (arguments.size() > 2) controlFile = Vaskhelp::Util::withNativeSeparators(arguments[2]);
  read.controlFilePath = Vaskhelp::Util::makeAbsolute(controlFile);
  return read;
}

}  // namespace

int main(int argc, char** argv) {
  if (answeredInfoOption(argc, argv)) return std::fflush(stdout) == 0 ? 0 : 1;
  // The window's X11 identity: WM_CLASS instance "vaskhelp", class
  // "Tqzvask_helpf", whatever the program file is called.
  if (qEnvironmentVariableIsEmpty("RESOURCE_NAME")) qputenv("RESOURCE_NAME", "vaskhelp");
  // The web view composes its frames with Qt Quick; the software renderer
  // marks search hits twice as fast as the OpenGL one and starts sooner (see
  // bench/README.md). A value set by the user, even an empty one, is kept.
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  // The window is an X11 window also in a Wayland session (through
  // XWayland): other viewers find it there for the hand-over, and the bounds
  // from the host control file can place it. A platform the user chose is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  // The web engine reads its flags when it starts, after this; the user's
  // come first and win (see browser/engineflags.h).
  Vaskhelp::EngineFlags::addToEnvironment();
  const bool userLoggingRules = qEnvironmentVariableIsSet("QT_LOGGING_RULES");
  // Without a display the application object would abort the process.
  if (const auto problem = Vaskhelp::displayProblem("vaskhelp", argc, argv)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 1;
  }
  QApplication app(argc, argv);
  // The web engine's start-up report (qt.webenginecontext) stays off unless
  // the user sets logging rules (the environment's rules come first).
  if (!userLoggingRules) QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
  QCoreApplication::setApplicationName(QLatin1String(Vaskhelp::SingleInstance::windowClass));

  const CommandLine commandLine = readCommandLine(QCoreApplication::arguments());
  Vaskhelp::HelpWindow window(commandLine.title, commandLine.controlFilePath);
  window.rememberBetweenRuns();
  // Start-up runs before the window appears, so an instance that hands over
  // to a running viewer, or cannot load its index, never shows a window.
  window.start();
  if (window.isClosing()) return 0;
  window.show();
  return app.exec();
}
