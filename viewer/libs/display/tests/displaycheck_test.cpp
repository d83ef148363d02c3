/*
 * Tests the platform choice and the message with plain values, which needs no display, and then
 * the failing connection, alone and through displayProblem. The last test changes DISPLAY and
 * QT_QPA_PLATFORM for the whole process, so it saves both first and puts them back at its end.
 */
#include "display/displaycheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace Vaskhelp;

namespace {

TEST(DisplayCheck, WhenTheX11PlatformIsTaken) {
  using A = std::vector<std::string>;
  // Null is an unset variable and "" one set to nothing; both must count as no choice.
  struct Row {
    A arguments;
    const char* platform;
    const char* wayland;
    bool x11;
  };
  // In the row ending in "-platform" there are three arguments, so the search stops after "Title";
  // the option has no value and "offscreen" from the environment decides.
  for (const Row& r : std::vector<Row>{
           {{"vaskhelp"}, nullptr, nullptr, true},
           {{"vaskhelp"}, "", "", true},
           {{"vaskhelp"}, nullptr, "wayland-0", false},
           {{"vaskhelp"}, "xcb", "wayland-0", true},
           {{"vaskhelp"}, "xcb:nomitshm", nullptr, true},
           {{"vaskhelp"}, "offscreen", nullptr, false},
           {{"vaskhelp"}, "wayland", nullptr, false},
           {{"vaskhelp", "-platform", "offscreen"}, "xcb", nullptr, false},
           {{"vaskhelp", "--platform", "xcb"}, "offscreen", nullptr, true},
           {{"vaskhelp", "Title", "-platform"}, "offscreen", nullptr, false},
           {{"-platform", "offscreen"}, nullptr, nullptr, true},  // the program name is no option
       })
    EXPECT_EQ(usesX11Display(r.arguments, r.platform, r.wayland), r.x11)
        << r.arguments.size() << " " << (r.platform ? r.platform : "(unset)") << " "
        << (r.wayland ? r.wayland : "(unset)");
}

TEST(DisplayCheck, Message) {
  EXPECT_EQ(cannotOpenDisplayMessage("vaskhelp", ":99"), "vaskhelp: cannot open display :99");
  EXPECT_EQ(cannotOpenDisplayMessage("Appdemo1", ""), "Appdemo1: cannot open display (DISPLAY is not set)");
}

// No X server listens on display 987, and none is found without DISPLAY.
TEST(DisplayCheck, DisplaysThatCannotBeOpened) {
  const char* savedDisplay = std::getenv("DISPLAY");
  // Copied because setenv and unsetenv may invalidate what getenv returned; the old pointer is
  // later only tested for null.
  const std::string display = savedDisplay ? savedDisplay : "";
  const char* savedPlatform = std::getenv("QT_QPA_PLATFORM");
  const std::string platform = savedPlatform ? savedPlatform : "";
  ASSERT_EQ(setenv("DISPLAY", ":987", 1), 0);
  EXPECT_EQ(unopenableX11Display(), std::optional<std::string>(":987"));
  ASSERT_EQ(unsetenv("DISPLAY"), 0);
  EXPECT_EQ(unopenableX11Display(), std::optional<std::string>(""));
  char program[] = "vaskhelp";
  // The count passed with this is 1, so the closing null is never made into a std::string.
  char* argv[] = {program, nullptr};
  // Names X11 outright, so that a Wayland session running the test does not change the result.
  ASSERT_EQ(setenv("QT_QPA_PLATFORM", "xcb", 1), 0);
  EXPECT_EQ(displayProblem("vaskhelp", 1, argv),
            std::optional<std::string>("vaskhelp: cannot open display (DISPLAY is not set)"));
  // DISPLAY is still unset here, so an empty answer shows that another platform skips the
  // connection.
  ASSERT_EQ(setenv("QT_QPA_PLATFORM", "offscreen", 1), 0);
  EXPECT_EQ(displayProblem("vaskhelp", 1, argv), std::nullopt);
  if (savedPlatform)
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
  else
    unsetenv("QT_QPA_PLATFORM");
  // Needs no else: DISPLAY was unset above and stays so if it was unset at the start.
  if (savedDisplay) setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
