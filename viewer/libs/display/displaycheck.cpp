/*
 * Finds a display failure by trying a real connection, and only when X11 is the platform.
 * displayProblem feeds the arguments and environment to usesX11Display, then passes the name of a
 * display that fails to the message. An empty optional means there is nothing to report.
 */
#include "display/displaycheck.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace Vaskhelp {

namespace {

// Options may follow a colon, as in "xcb:nomitshm"; testing for the colon keeps longer names out.
bool namesX11(std::string_view platform) { return platform == "xcb" || platform.substr(0, 4) == "xcb:"; }

}  // namespace

bool usesX11Display(const std::vector<std::string>& arguments, const char* qpaPlatform,
                    const char* waylandDisplay) {
  // Starts past the program name and stops before the last argument, which has no value after it.
  for (std::size_t i = 1; i + 1 < arguments.size(); ++i)
    if (arguments[i] == "-platform" || arguments[i] == "--platform") return namesX11(arguments[i + 1]);
  if (qpaPlatform && *qpaPlatform) return namesX11(qpaPlatform);
  return !(waylandDisplay && *waylandDisplay);
}

std::optional<std::string> unopenableX11Display() {
  if (Display* display = XOpenDisplay(nullptr)) {
    XCloseDisplay(display);
    return std::nullopt;
  }
  // Unset gives "" and not nullopt, which would mean the display opened.
  const char* name = std::getenv("DISPLAY");
  return std::string(name ? name : "");
}

std::string cannotOpenDisplayMessage(std::string_view program, std::string_view display) {
  std::string line(program);
  line += ": cannot open display ";
  line += display.empty() ? std::string_view("(DISPLAY is not set)") : display;
  return line;
}

std::optional<std::string> displayProblem(std::string_view program, int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  if (!usesX11Display(arguments, std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY")))
    return std::nullopt;
  const std::optional<std::string> display = unopenableX11Display();
  if (!display) return std::nullopt;
  return cannotOpenDisplayMessage(program, *display);
}

}  // namespace Vaskhelp
