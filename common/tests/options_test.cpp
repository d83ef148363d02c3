#include <gtest/gtest.h>

#include "common/options.h"

namespace {

TEST(OptionOn, ThirdCharacterMinusTurnsOff) {
  struct Case {
    const char* arg;
    bool on;
  } cases[] = {{"-y", true}, {"-y1", true}, {"-y-", false}, {"-cx", true},
               {"-c-x", false}, {"-", true}, {"-y--", false}};
  for (const Case& c : cases) EXPECT_EQ(option_on(c.arg), c.on) << c.arg;
}

TEST(ReadArgument, ClassifiesByTheConvention) {
  struct Case {
    const char* arg;
    ArgKind kind;
  } cases[] = {
      {"-a", ArgKind::option},     {"-A", ArgKind::option},
      {"-", ArgKind::ignored},     {"help.htm", ArgKind::name},
      {"-?", ArgKind::usage},      {"a?b.htm", ArgKind::usage},
      {"/?", ArgKind::usage},
      // '/' begins an absolute path here, never an option.
      {"/home/me/help.htm", ArgKind::name}, {"/i-", ArgKind::name},
  };
  for (const Case& c : cases) {
    ArgReader reader;
    EXPECT_EQ(read_argument(reader, c.arg), c.kind) << c.arg;
  }
}

TEST(ReadArgument, SlashNeverSwitchesTheSwitchCharacter) {
  ArgReader reader;
  EXPECT_EQ(read_argument(reader, "/tmp/help.htm"), ArgKind::name);
  EXPECT_EQ(read_argument(reader, "-o"), ArgKind::option);
}

TEST(ReadArgument, QuestionMarkIsPlainAfterEndOfOptions) {
  ArgReader reader;
  reader.question_shows_usage = false;
  EXPECT_EQ(read_argument(reader, "what?.htm"), ArgKind::name);
}

}  // namespace
