/*
 * Checks how read_command_line turns arguments into RefscoutSettings. Each case reads a fresh
 * argument list, makes sure that no usage text was asked for, and then compares the settings.
 * Arguments work from left to right, so a later option can override an earlier one, and a bad one
 * ends the reading.
 */
#include "common/testsupport/platform_expect.h"
#include "linkcheck/command_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The -r option also touches the case rule: both "-r" and "-r-" switch it off, so "-cl" holds only
// when it comes after. That is why {"-r", "-cl"} gives LowerOnly but {"-cl", "-r"} gives Off.
TEST(RefscoutSettings, OptionsTakeEffectInOrder) {
  const struct {
    std::vector<std::string> args;
    CaseRule case_rule;
    bool references_only;
  } cases[] = {
      {{}, CaseRule::LowerOnly, false},       {{"-c"}, CaseRule::Off, false},
      {{"-cu"}, CaseRule::UpperOnly, false},  {{"-cu", "-cl"}, CaseRule::LowerOnly, false},
      {{"-clx"}, CaseRule::LowerOnly, false},  // only the third character counts
      {{"-r"}, CaseRule::Off, true},          {{"-r", "-cl"}, CaseRule::LowerOnly, true},
      {{"-cl", "-r"}, CaseRule::Off, true},   {{"-cu", "-r-"}, CaseRule::Off, false},
  };
  for (const auto& c : cases) {
    const CommandLine<RefscoutSettings> line = read_command_line(c.args);
    // A failed ASSERT leaves the whole test, so later cases are not tried; the EXPECT lines below
    // let the loop go on.
    ASSERT_FALSE(line.show_usage);
    const RefscoutSettings& settings = line.settings;
    EXPECT_EQ(settings.case_rule, c.case_rule) << testing::PrintToString(c.args);
    EXPECT_EQ(settings.references_only, c.references_only) << testing::PrintToString(c.args);
  }
}

TEST(RefscoutSettings, FlagsValuesAndPatterns) {
  const CommandLine<RefscoutSettings> line = read_command_line(
      {"-oout.txt", "a*.htm", "-ilinks.txt", "-", "-d-", "-h", "-:x", "-u-", kittest::absolute_name, "-dx"});
  // The lone "-" in the list neither asks for the usage text nor ends up among the patterns.
  ASSERT_FALSE(line.show_usage);
  const RefscoutSettings& settings = line.settings;
  EXPECT_TRUE(settings.has_output_path);
  EXPECT_EQ(settings.output_path, "out.txt");
  EXPECT_EQ(settings.reference_path, "links.txt");
  EXPECT_TRUE(settings.delete_reference);  // the later -dx turned it on again
  EXPECT_TRUE(settings.fail_http);
  EXPECT_TRUE(settings.fail_other);
  EXPECT_FALSE(settings.unlinked_search);
  // The outer parentheses are needed: the macro would otherwise split its arguments at the comma
  // inside the braces.
  EXPECT_EQ(settings.patterns, (std::vector<std::string>{"a*.htm", kittest::absolute_name}));

  const CommandLine<RefscoutSettings> empty_line = read_command_line({});
  ASSERT_FALSE(empty_line.show_usage);
  const RefscoutSettings& defaults = empty_line.settings;
  EXPECT_FALSE(defaults.has_output_path);
  EXPECT_EQ(defaults.reference_path, "refscout~.txt");
  EXPECT_TRUE(defaults.delete_reference);
  EXPECT_FALSE(defaults.fail_http);
  EXPECT_FALSE(defaults.fail_other);
  EXPECT_TRUE(defaults.unlinked_search);
  // The complaint() helper in refscout_fixture.h has the same 25 as its default, so the two must
  // change together.
  EXPECT_EQ(defaults.indent, 25);
}

// The number is read after leading blanks and an optional sign, up to the first other character: "
// 12x3" gives 12, and no digits give 0. Only the upper end is limited, 1001 becoming 1000; a
// negative value stays, and one too small for an int becomes INT_MIN.
TEST(RefscoutSettings, IndentNumber) {
  const struct {
    const char* arg;
    int indent;
  } cases[] = {
      {"-a40", 40},
      {"-a", 0},
      {"-a0", 0},
      {"-a-5", -5},
      {"-a+7", 7},
      {"-a  12x3", 12},
      {"-ax", 0},
      {"-a99999999999", max_indent},
      {"-a-99999999999", INT_MIN},
      {"-a1000", 1000},
      {"-a1001", 1000},
  };
  for (const auto& c : cases) {
    const CommandLine<RefscoutSettings> line = read_command_line({c.arg});
    ASSERT_FALSE(line.show_usage);
    const RefscoutSettings& settings = line.settings;
    EXPECT_EQ(settings.indent, c.indent) << c.arg;
  }
}

// The root is whatever follows "-s" directly, except that a "-" there means off, so a root cannot
// begin with "-". Of several roots the last one given stays.
TEST(RefscoutSettings, SiteRulesAndRoot) {
  const struct {
    std::vector<std::string> args;
    bool site_rules;
    const char* root;
  } cases[] = {
      {{}, false, ""},
      {{"-s"}, true, ""},
      {{"-sdocs"}, true, "docs"},
      {{"-s/srv/www"}, true, "/srv/www"},
      {{"-sdocs", "-s"}, true, "docs"},    // a later -s keeps the root
      {{"-sdocs", "-s-"}, false, "docs"},  // -s- turns the rules off, the root stays
      {{"-s-x"}, false, ""},               // off: no root taken
      {{"-sa", "-sb"}, true, "b"},
  };
  for (const auto& c : cases) {
    const CommandLine<RefscoutSettings> line = read_command_line(c.args);
    ASSERT_FALSE(line.show_usage);
    const RefscoutSettings& settings = line.settings;
    EXPECT_EQ(settings.site_rules, c.site_rules) << testing::PrintToString(c.args);
    EXPECT_EQ(settings.site_root, c.root) << testing::PrintToString(c.args);
    EXPECT_TRUE(settings.patterns.empty());
  }
}

TEST(RefscoutSettings, UsageStopsReading) {
  // A "?" asks for the usage text even inside a file pattern, and option letters are
  // case-sensitive, so "-A" is unknown. Unlike "-r-", "-c-" is not a way to say off.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"-?"}, {"x?.htm"}, {"-q"}, {"-cx"}, {"-c-"}, {"-A"}, {"-oa", "-z", "-ib"}}) {
    const CommandLine<RefscoutSettings> line = read_command_line(args);
    EXPECT_TRUE(line.show_usage) << args[0];
    EXPECT_EQ(line.settings.reference_path, "refscout~.txt");  // "-ib" after the bad option is never read
  }
}

// A later format replaces the earlier one, while entry pages add up in the order given, even with
// a pattern between them.
TEST(RefscoutSettings, ReportFormatsAndEntryPages) {
  const struct {
    std::vector<std::string> args;
    ReportFormat format;
    std::vector<std::string> entries;
  } cases[] = {
      {{}, ReportFormat::plain, {}},
      {{"--format=gnu"}, ReportFormat::gnu, {}},
      {{"--format=json"}, ReportFormat::json, {}},
      {{"--format=json", "--format=plain"}, ReportFormat::plain, {}},
      {{"--entry=index.html", "a.htm", "--entry=docs/start.html"},
       ReportFormat::plain,
       {"index.html", "docs/start.html"}},
  };
  for (const auto& c : cases) {
    const CommandLine<RefscoutSettings> line = read_command_line(c.args);
    ASSERT_FALSE(line.show_usage) << testing::PrintToString(c.args);
    EXPECT_EQ(line.settings.report_format, c.format) << testing::PrintToString(c.args);
    EXPECT_EQ(line.settings.entry_pages, c.entries) << testing::PrintToString(c.args);
  }
  // Anything else that begins with "--" asks for the usage text, as an unknown option does.
  for (const char* arg : {"--format=xml", "--format", "--entry=", "--entry", "--formats=gnu", "--"}) {
    // An option name must match in full and an entry page must not be empty; a bare "--" is
    // refused too, not taken as the end of the options.
    EXPECT_TRUE(read_command_line({arg}).show_usage) << arg;
  }
}

}  // namespace
