#include <gtest/gtest.h>

#include "common/options.h"
#include "common/testsupport/platform_expect.h"

namespace {

TEST(OptionOn, ThirdCharacterMinusTurnsOff) {
  struct Case {
    const char* arg;
    bool on;
  } cases[] = {{"-y", true},    {"-y1", true}, {"-y-", false}, {"-cx", true},
               {"-c-x", false}, {"-", true},   {"-y--", false}};
  for (const Case& c : cases) EXPECT_EQ(option_on(c.arg), c.on) << c.arg;
}

// An argument beginning with '/' is an option where '/' switches the switch
// character (Windows) and a name where it begins an absolute path (POSIX).
constexpr ArgKind slash_argument = kittest::slash_switches_options ? ArgKind::option : ArgKind::name;

TEST(ReadArgument, ClassifiesByTheConvention) {
  struct Case {
    const char* arg;
    ArgKind kind;
  } cases[] = {
      {"-a", ArgKind::option}, {"-A", ArgKind::option},
      {"-", ArgKind::ignored}, {"help.htm", ArgKind::name},
      {"-?", ArgKind::usage},  {"a?b.htm", ArgKind::usage},
      {"/?", ArgKind::usage},  {"/home/me/help.htm", slash_argument},
      {"/i-", slash_argument},
  };
  for (const Case& c : cases) {
    ArgReader reader;
    EXPECT_EQ(read_argument(reader, c.arg), c.kind) << c.arg;
  }
}

TEST(ReadArgument, SlashSwitchesTheSwitchCharacterOnlyWhereItBeginsOptions) {
  ArgReader reader;
  EXPECT_EQ(read_argument(reader, "/tmp/help.htm"), slash_argument);
  // From that argument on, '-' begins a name where '/' took over.
  EXPECT_EQ(read_argument(reader, "-o"), kittest::slash_switches_options ? ArgKind::name : ArgKind::option);
  EXPECT_EQ(read_argument(reader, "/"), kittest::slash_switches_options ? ArgKind::ignored : ArgKind::name);
}

}  // namespace
