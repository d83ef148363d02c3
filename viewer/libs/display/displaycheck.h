// Whether the display the program's window would go to can be opened, asked
// before the application object is made: Qt's xcb platform aborts the
// process when it cannot open its display, while a program ought to say so
// in one line and end with a failure status.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vaskhelp {

// Whether Qt would take the X11 (xcb) platform: a "-platform" or
// "--platform" argument naming it, else QT_QPA_PLATFORM naming it, else
// neither naming any platform and no Wayland display (WAYLAND_DISPLAY) to
// take instead. Null pointers stand for unset variables.
bool usesX11Display(const std::vector<std::string>& arguments, const char* qpaPlatform,
                    const char* waylandDisplay);

// The X display named by DISPLAY when it cannot be opened ("" when DISPLAY
// is unset or empty); nothing when it opens.
std::optional<std::string> unopenableX11Display();

// The line a program prints when its display cannot be opened, worded as the
// X tools word it: "<program>: cannot open display <name>".
std::string cannotOpenDisplayMessage(std::string_view program, std::string_view display);

// The line to print before the application object is made, when the program
// is to use an X display that cannot be opened; nothing otherwise. Reads the
// process's arguments and environment.
std::optional<std::string> displayProblem(std::string_view program, int argc, char** argv);

}  // namespace Vaskhelp
