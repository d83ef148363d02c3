// The check file's names: every lookup order gives the same answers, the
// order of the file (compared first) as well as any other.
#include "indexer/listed_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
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
      {{"Topic A", true},
       {"Topic AB", false},
       {"Topic B", true},
       {"Topic C", true},
       {"Topic B", true},
       {"", true},
       {"Topic D", true},
       {"Topic DD", true},
       {"Topic E", false}},
      // Backwards, and one name twice in a row.
      {{"Topic DD", true},
       {"Topic D", true},
       {"Topic D", true},
       {"Topic C", true},
       {"Topic B", true},
       {"Topic A", true},
       {";comment", false},
       {"no equals", false}},
      // Prefixes and extensions of listed names.
      {{"Topic", false},
       {"Topic A ", false},
       {"Topic D", true},
       {"Topic D", true},
       {"Topic DDD", false},
       {"opic A", false},
       {"Topic A", true}},
  };
  for (const auto& order : orders) {
    ListedNames listed;
    listed.assign(text);
    for (const Lookup& lookup : order) EXPECT_EQ(listed.contains(lookup.name), lookup.listed) << lookup.name;
  }
}

// An empty check file lists nothing, read or mapped (a mapped empty file
// gives no bytes at all, not even a place for them).
TEST(ListedNames, AnEmptyFileListsNothing) {
  ListedNames read;
  read.assign("");
  ListedNames mapped;
  mapped.view_file_bytes(std::string_view{});
  for (ListedNames* listed : {&read, &mapped})
    for (std::string_view name : {"Topic", "", "Topic"}) EXPECT_FALSE(listed->contains(name)) << name;
}

TEST(ListedNames, ManyNamesInAndOutOfOrder) {
  std::string text;
  for (int i = 0; i < 5000; i += 2) text += "Topic " + std::to_string(i) + "=" + std::to_string(i) + "\n";
  ListedNames listed;
  listed.assign(text);
  for (int i = 0; i < 5000; ++i) EXPECT_EQ(listed.contains("Topic " + std::to_string(i)), i % 2 == 0) << i;
  for (int i = 4999; i >= 0; i -= 3)
    EXPECT_EQ(listed.contains("Topic " + std::to_string(i)), i % 2 == 0) << i;
  ListedNames empty;
  empty.assign("");
  EXPECT_FALSE(empty.contains("Topic 0"));
  EXPECT_FALSE(empty.contains(""));
}

// Many lines with one name, and long runs of comments between names: the
// answers are those of a short file (the time such files take is measured
// in bench/, not here).
TEST(ListedNames, ManyEqualNamesAndLongRunsOfComments) {
  std::string same;
  for (int i = 0; i < 100000; ++i) same += "Same Name=1\r\n";
  std::string comments = "A=1\r\n";
  for (int i = 0; i < 100000; ++i) comments += i % 2 ? ";c\r\n" : "\r\n";
  comments += "B=2\r\n;c\r\n;c\r\nC=3\r\n";
  struct Case {
    const std::string* text;
    std::vector<Lookup> lookups;
  } cases[] = {
      {&same,
       {{"Other", false}, {"Same Name", true}, {"Same Name", true}, {"Same", false}, {"Other", false}}},
      {&comments,
       {{"B", true},
        {"A", true},
        {"B", true},
        {"A", true},
        {"C", true},
        {"A", true},
        {"A", true},
        {"B", true},
        {"D", false},
        {";c", false},
        {"", false}}},
  };
  for (const Case& c : cases) {
    ListedNames read, viewed;
    read.assign(*c.text);
    viewed.view_file_bytes(*c.text);
    for (int round = 0; round < 3; ++round)
      for (const Lookup& lookup : c.lookups) {
        EXPECT_EQ(read.contains(lookup.name), lookup.listed) << lookup.name;
        EXPECT_EQ(viewed.contains(lookup.name), lookup.listed) << lookup.name;
      }
  }
}

// The check file's bytes as a text-mode stream hands them over: CR LF
// becomes one line feed, a lone CR stays.
std::string as_text_mode_reads(std::string_view bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
  return text;
}

// The names the rule lists: pieces of at most 199 characters, each up to its
// line feed, cut at a NUL; no comments; all before the first '='.
std::set<std::string> names_by_the_rule(std::string_view text) {
  std::set<std::string> names;
  for (size_t pos = 0; pos < text.size();) {
    size_t end = pos;
    while (end < text.size() && end - pos < 199 && text[end] != '\n') ++end;
    std::string_view piece = text.substr(pos, end - pos);
    pos = end < text.size() && text[end] == '\n' && end - pos < 199 ? end + 1 : end;
    piece = piece.substr(0, piece.find('\0'));
    if (!piece.empty() && piece[0] == ';') continue;
    if (piece.find('=') != std::string_view::npos)
      names.insert(std::string(piece.substr(0, piece.find('='))));
  }
  return names;
}

TEST(ListedNames, FileBytesWithCrLfAreReadAsTextMode) {
  const std::string long_name(150, 'L');
  const std::vector<std::string> files = {
      ";topics\r\nTopic A=1\r\nTopic B=2\r\n",
      "A=1\r\r\nB\r=2\rC=3\r\n=4\r\nD=5",  // lone CRs belong to the line
      "a=1\nb=2\r\nc=3\n\r\nd=\r", std::string("nul\0x=1\r\nn=2\0\r\n;c=3\r\n", 22),
      // Lines around the piece limit, where a CR LF counts as one character.
      std::string(197, 'x') + "=\r\n" + std::string(198, 'y') + "=\r\nz=1\r\n",
      std::string(198, 'x') + "\r\nq=1\r\n" + std::string(199, 'p') + "w=2\r\n",
      std::string(150, 'k') + "=" + std::string(47, 'v') + "\r\nafter=1\r\n" + long_name + "=" +
          std::string(48, 'v') + "\r\nafter2=2\r\n",
      std::string(450, 'm') + "\r\n" + std::string(199, 'a') + "b=1\r\n",
      "A=1\r\ntail",  // no '=' and no line end at the end
  };
  for (const std::string& bytes : files) {
    const std::set<std::string> expected = names_by_the_rule(as_text_mode_reads(bytes));
    std::set<std::string> probes = expected;
    for (const std::string& name : expected) {
      probes.insert(name + "\r");
      probes.insert(name + "x");
      if (!name.empty()) probes.insert(name.substr(1));
    }
    for (const char* other :
         {"", "Topic A\r", "B\r", "x", "nul", "n", ";c", "after", "after2", "p", "w", "tail"})
      probes.insert(other);
    ListedNames listed;
    listed.view_file_bytes(bytes);
    for (const std::string& probe : probes)
      EXPECT_EQ(listed.contains(probe), expected.count(probe) == 1)
          << "probe [" << probe << "] in [" << bytes << "]";
    ListedNames in_order;  // the same names looked up in the file's order only
    in_order.view_file_bytes(bytes);
    for (const std::string& name : expected) EXPECT_TRUE(in_order.contains(name)) << name;
  }
}

}  // namespace
