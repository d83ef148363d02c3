// The argument loop the console tools share: what it hands to a tool's
// readers, in what order, and where it stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/testsupport/platform_expect.h"

namespace {

// What a tool's readers saw, and what the loop made of the command line.
struct Reading {
  std::vector<std::string> seen;  // "o:" options and "n:" names, in order
  CommandLineRequest line;
};

// Readers of a made-up tool: option -u asks for the usage text, -e and a
// doubled switch character end the options, the name "stop" asks for the
// usage text; everything else is taken.
Reading read(const std::vector<std::string>& args, bool strict_allowed) {
  Reading r;
  ArgReaders readers;
  readers.strict_allowed = strict_allowed;
  readers.option = [&r](const char* option) {
    r.seen.push_back(std::string("o:") + option);
    if (option[1] == 'u') return ArgRead::usage;
    if (option[1] == 'e' || option[1] == option[0]) return ArgRead::options_ended;
    return ArgRead::taken;
  };
  readers.name = [&r](const std::string& name) {
    r.seen.push_back("n:" + name);
    return name == "stop" ? ArgRead::usage : ArgRead::taken;
  };
  read_arguments(args, readers, r.line);
  return r;
}

using Seen = std::vector<std::string>;

TEST(ReadArguments, HandsEachArgumentToItsReaderUntilOneAsksForUsage) {
  struct Case {
    std::vector<std::string> args;
    Seen seen;
    bool usage;
  } cases[] = {
      {{}, {}, false},
      {{"-a", "x.htm", "-", "-b1", "y.htm"}, {"o:-a", "n:x.htm", "o:-b1", "n:y.htm"}, false},
      {{"-a", "-?", "-b"}, {"o:-a"}, true},
      {{"a?b.htm", "-b"}, {}, true},
      {{"-u", "-b"}, {"o:-u"}, true},
      {{"x.htm", "stop", "-b"}, {"n:x.htm", "n:stop"}, true},
      // After the end of the options every argument is a name, '?' and the
      // lone switch character included.
      {{"-e", "-b", "what?.htm", "-", "stop", "y"}, {"o:-e", "n:-b", "n:what?.htm", "n:-", "n:stop"}, true},
      {{"--", "-b", "x?.htm", "--help"}, {"o:--", "n:-b", "n:x?.htm", "n:--help"}, false},
  };
  for (const Case& c : cases) {
    const Reading r = read(c.args, true);
    EXPECT_EQ(r.seen, c.seen) << testing::PrintToString(c.args);
    EXPECT_EQ(r.line.show_usage, c.usage) << testing::PrintToString(c.args);
  }
}

TEST(ReadArguments, TakesTheLongOptionsOutFirst) {
  Reading r = read({"--help", "--strict", "a", "--version", "-?"}, true);
  EXPECT_EQ(r.seen, Seen{"n:a"});
  EXPECT_TRUE(r.line.long_options.help);
  EXPECT_TRUE(r.line.long_options.version);
  EXPECT_TRUE(r.line.long_options.strict);
  EXPECT_TRUE(r.line.show_usage);
  // Where --strict is not the tool's, its reader gets it as it always did.
  r = read({"--strict", "a"}, false);
  EXPECT_FALSE(r.line.long_options.strict);
  EXPECT_EQ(r.seen, (Seen{"o:--strict", "n:a"}));
}

TEST(ReadArguments, SlashSwitchesTheSwitchCharacterWhereItBeginsOptions) {
  const Reading r = read({"/a", "-b"}, true);
  EXPECT_EQ(r.seen, kittest::slash_switches_options ? (Seen{"o:/a", "n:-b"}) : (Seen{"n:/a", "o:-b"}));
}

TEST(ProgramArguments, LeaveOutTheProgramName) {
  const char* argv[] = {"tool", "-a", "x.htm"};
  EXPECT_EQ(program_arguments(3, argv), (std::vector<std::string>{"-a", "x.htm"}));
  EXPECT_EQ(program_arguments(1, argv), std::vector<std::string>{});
  EXPECT_EQ(program_arguments(0, argv), std::vector<std::string>{});
}

}  // namespace
