// The check file's names: every lookup order gives the same answers, the
// order of the file (compared first) as well as any other.
#include "indexer/listed_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Lookup {
  std::string name;
  bool listed;
};

TEST(ListedNames, AnswersDoNotDependOnTheOrderOfLookups) {
  const std::string text =
      ";comment=1\nTopic A=1\nTopic B=2\nTopic C=3\nTopic B=4\n=5\nno equals\n"
      "Topic D=6\nTopic DD=7";
  const std::vector<std::vector<Lookup>> orders = {
      // The file's order, with names it lacks in between.
      {{"Topic A", true}, {"Topic AB", false}, {"Topic B", true}, {"Topic C", true},
       {"Topic B", true}, {"", true}, {"Topic D", true}, {"Topic DD", true}, {"Topic E", false}},
      // Backwards, and one name twice in a row.
      {{"Topic DD", true}, {"Topic D", true}, {"Topic D", true}, {"Topic C", true},
       {"Topic B", true}, {"Topic A", true}, {";comment", false}, {"no equals", false}},
      // Prefixes and extensions of listed names.
      {{"Topic", false}, {"Topic A ", false}, {"Topic D", true}, {"Topic D", true},
       {"Topic DDD", false}, {"opic A", false}, {"Topic A", true}},
  };
  for (const auto& order : orders) {
    ListedNames listed;
    listed.assign(text);
    for (const Lookup& lookup : order) EXPECT_EQ(listed.contains(lookup.name), lookup.listed) << lookup.name;
  }
}

TEST(ListedNames, ManyNamesInAndOutOfOrder) {
  std::string text;
  for (int i = 0; i < 5000; i += 2) text += "Topic " + std::to_string(i) + "=" + std::to_string(i) + "\n";
  ListedNames listed;
  listed.assign(text);
  for (int i = 0; i < 5000; ++i) EXPECT_EQ(listed.contains("Topic " + std::to_string(i)), i % 2 == 0) << i;
  for (int i = 4999; i >= 0; i -= 3) EXPECT_EQ(listed.contains("Topic " + std::to_string(i)), i % 2 == 0) << i;
  ListedNames empty;
  empty.assign("");
  EXPECT_FALSE(empty.contains("Topic 0"));
  EXPECT_FALSE(empty.contains(""));
}

}  // namespace
