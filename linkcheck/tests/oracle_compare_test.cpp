// refscout against the straightforward oracle on a few hundred generated
// sites: standard output, standard error, exit status and the reference file
// must be the same, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "common/testsupport/platform_expect.h"
#include "common/testsupport/run_program.h"
#include "linkcheck/tests/site_generator.h"

namespace {

struct Outcome {
  kittest::RunResult result;
  std::string reference;
  std::string output_file;
};

Outcome run_in(const kittest::TempDir& dir, const std::string& program, const std::string& tag,
               const GeneratedSite& site, bool to_file) {
  std::vector<std::string> args = {"-d-", "-i" + tag + ".txt"};
  if (to_file) args.push_back("-o" + tag + "-out.txt");
  args.insert(args.end(), site.options.begin(), site.options.end());
  kittest::RunOptions options;
  options.cwd = dir.path();
  Outcome outcome;
  outcome.result = kittest::run_program(program, args, options);
  outcome.reference = kittest::read_file(dir / (tag + ".txt"));
  if (to_file) outcome.output_file = kittest::read_file(dir / (tag + "-out.txt"));
  return outcome;
}

// Runs the product and the oracle on one generated site and compares every
// output; counts a difference in failures and notes which wanted texts the
// report showed.
Outcome compare_runs(const kittest::TempDir& dir, const GeneratedSite& site, unsigned seed,
                     const std::set<std::string>& wanted, std::set<std::string>& seen, int& failures) {
  bool to_file = seed % 7 == 0;
  Outcome fast = run_in(dir, REFSCOUT_PATH, "fast", site, to_file);
  Outcome oracle = run_in(dir, REFSCOUT_ORACLE_PATH, "oracle", site, to_file);
  bool same = fast.result.status == oracle.result.status && fast.result.out == oracle.result.out &&
              fast.result.err == oracle.result.err && fast.reference == oracle.reference &&
              fast.output_file == oracle.output_file;
  EXPECT_TRUE(same) << "seed " << seed;
  EXPECT_EQ(fast.result.status, 0) << "seed " << seed;
  EXPECT_EQ(fast.result.out, oracle.result.out) << "seed " << seed;
  EXPECT_EQ(fast.result.err, oracle.result.err) << "seed " << seed;
  EXPECT_EQ(fast.reference, oracle.reference) << "seed " << seed;
  EXPECT_EQ(fast.output_file, oracle.output_file) << "seed " << seed;
  if (!same) ++failures;
  for (const std::string& text : wanted)
    if ((fast.result.out + fast.output_file).find(text) != std::string::npos) seen.insert(text);
  return fast;
}

TEST(RefscoutOracle, SameOutputOnGeneratedSites) {
  // Texts that must turn up somewhere, so that the comparison covers them.
  const std::set<std::string> wanted = {
      "upper case in \"",       "upper case in file name",
      "lower case in \"",       "lower case in file name",
      "differs from file name", "don't understand",
      "couldn't find file",     "couldn't find graphics",
      "couldn't find \"",       "mentioned",
  };
  std::set<std::string> seen;
  bool saw_line_feed = false;
  int failures = 0;
  // REFSCOUT_ORACLE_SEEDS runs more sites for a deeper check by hand.
  unsigned seeds = 300;
  if (const char* text = std::getenv("REFSCOUT_ORACLE_SEEDS"))
    seeds = unsigned(std::strtoul(text, nullptr, 10));
  for (unsigned seed = 1; seed <= seeds && failures < 5; ++seed) {
    kittest::TempDir dir;
    GeneratedSite site = generate_site(dir.path(), seed);
    const Outcome fast = compare_runs(dir, site, seed, wanted, seen, failures);
    if (fast.result.err.find("a line feed in its name") != std::string::npos) saw_line_feed = true;
  }
  EXPECT_EQ(seen, wanted);
  // Where names may hold line feeds, some site has a page that is skipped.
  if (kittest::names_hold_control_characters) {
    EXPECT_TRUE(saw_line_feed);
  }
}

TEST(RefscoutOracle, SameOutputOnGeneratedTrees) {
  // Texts that must turn up somewhere, so that the comparison covers them.
  const std::set<std::string> wanted = {
      "upper case in \"",
      "upper case in file name",
      "lower case in \"",
      "lower case in file name",
      "differs from file name",
      "don't understand",
      "couldn't find file",
      "couldn't find graphics",
      "couldn't find \"",
      "/\"" + std::string(kittest::console_line_end),
      "#",
      "mentioned",
      // References of the kinds that only the site rules read.
      "couldn't find file \"s.css\"",
      "couldn't find \"git-x.html\"",
  };
  std::set<std::string> seen;
  int failures = 0;
  unsigned seeds = 300;
  if (const char* text = std::getenv("REFSCOUT_ORACLE_SEEDS"))
    seeds = unsigned(std::strtoul(text, nullptr, 10));
  for (unsigned seed = 1; seed <= seeds && failures < 5; ++seed) {
    kittest::TempDir dir;
    GeneratedSite site = generate_tree(dir.path(), seed);
    const Outcome fast = compare_runs(dir, site, seed, wanted, seen, failures);
  }
  EXPECT_EQ(seen, wanted);
}

}  // namespace
