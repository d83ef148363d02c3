/*
 * Tests the multi-name search with hand-picked overlapping names, with random texts judged by
 * find_text_nocase, and with names whose caller is done with them. An id is a name's index in the
 * list given to build_name_search. Each search comes after a start_search_pass, which lets names
 * reported for an earlier text be reported again.
 */
#include "linkcheck/name_search.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/textscan.h"

namespace {

std::set<int> found_in(NameSearch& search, const std::string& text) {
  std::set<int> found;
  start_search_pass(search);
  // Returning false keeps the name in the search. A name that occurs twice in one text must still
  // be reported once, or the insert fails the test.
  search_names(search, text.data(), text.size(), [&](int id) {
    EXPECT_TRUE(found.insert(id).second) << "reported twice: " << id;
    return false;
  });
  return found;
}

TEST(NameSearch, FindsOverlappingNamesIgnoringCase) {
  std::vector<std::string> names = {"a.gif", "data.gif", "Photo.JPG", "he", "she", "hers", "x"};
  NameSearch search;
  build_name_search(search, names);
  EXPECT_EQ(found_in(search, "<img src=\"DATA.GIF\">"), (std::set<int>{0, 1}));
  EXPECT_EQ(found_in(search, "photo.jpg ushers"), (std::set<int>{2, 3, 4, 5}));
  // Only "he" turns up, inside "here"; it is the fourth name, so id 3.
  EXPECT_EQ(found_in(search, "nothing here"), (std::set<int>{3}));
  EXPECT_EQ(found_in(search, ""), (std::set<int>{}));
}

// Against a plain case-blind substring search on random texts over a small
// alphabet, so that names overlap, nest and repeat.
TEST(NameSearch, AgreesWithSubstringSearch) {
  std::mt19937 random(7);
  const std::string alphabet = "abAB.-\xe9\x01 ";
  auto random_text = [&](int max_size) {
    std::string text(std::size_t(random() % max_size), ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    return text;
  };
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> names;
    int count = 1 + int(random() % 12);
    for (int i = 0; i < count; ++i) {
      std::string name = random_text(10);
      // Names lose \x01 and the space while texts keep them, so no match can run across those
      // bytes.
      for (char& c : name)
        if (c == '\x01' || c == ' ') c = 'a';
      if (name.empty()) name.push_back('b');
      names.push_back(name);
    }
    NameSearch search;
    build_name_search(search, names);
    for (int t = 0; t < 5; ++t) {
      std::string text = random_text(40);
      std::set<int> expected;
      // Equal names keep separate ids, and each of them is expected.
      for (std::size_t id = 0; id < names.size(); ++id)
        if (find_text_nocase(text.c_str(), names[id].c_str())) expected.insert(int(id));
      EXPECT_EQ(found_in(search, text), expected) << text;
    }
  }
}

}  // namespace

namespace {

// A name whose caller is done with it is never reported again, while the
// names on its failure chain still are.
TEST(NameSearch, RetiredNamesAreNotReportedAgain) {
  NameSearch search;
  build_name_search(search, {"ab", "b", "xab"});
  std::set<int> found;
  auto collect = [&](int id) {
    found.insert(id);
    return id == 0;  // done with "ab" only
  };
  start_search_pass(search);
  search_names(search, "ab", 2, collect);
  EXPECT_EQ(found, (std::set<int>{0, 1}));
  found.clear();
  start_search_pass(search);
  // Id 0 stays out although "ab" occurs twice: the true returned in the first pass outlasts
  // start_search_pass.
  search_names(search, "xab ab", 6, collect);
  EXPECT_EQ(found, (std::set<int>{1, 2}));
}

}  // namespace
