#include "linkcheck/piece_search.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/testsupport/platform_expect.h"
#include "linkcheck/reference_file.h"

namespace {

// What the orphan search finds reading the text itself: pieces from the
// line reader, each searched up to its first NUL.
std::set<int> found_by_line_reader(NameSearch& search, const std::string& text) {
  std::set<int> found;
  FILE* f = kittest::bytes_stream(text);
  start_search_pass(search);
  char buffer[record_buffer_size];
  while (read_line_stripped(buffer, record_buffer_size, f))
    search_names(search, buffer, std::strlen(buffer), [&](int id) {
      found.insert(id);
      return false;
    });
  std::fclose(f);
  return found;
}

// What a PieceSearch finds when the text comes in blocks of the given sizes
// (the last one repeated).
std::set<int> found_in_blocks(PieceSearch& pieces, const std::string& text,
                              const std::vector<std::size_t>& blocks) {
  std::vector<int> found;
  pieces.start_file(&found);
  std::size_t at = 0;
  for (std::size_t b = 0; at < text.size(); b = std::min(b + 1, blocks.size() - 1)) {
    const std::size_t size = std::min(blocks[b], text.size() - at);
    pieces.take(text.data() + at, size);
    at += size;
  }
  std::set<int> distinct(found.begin(), found.end());
  EXPECT_EQ(distinct.size(), found.size()) << "a name noted twice";
  return distinct;
}

// Names cut by the line reader's pieces, by a NUL or by a line feed are not
// found; whatever the block sizes, the same names come out.
TEST(PieceSearch, FindsWhatTheLineReaderFinds) {
  const std::vector<std::string> names = {"a.htm", "b.gif", "long.jpg", "c.htm"};
  NameSearch search;
  build_name_search(search, names);
  const std::string filler(record_buffer_size - 1 - 3, 'x');
  const std::string cases[] = {
      "<a href=\"A.HTM\">\nb.gif",
      filler + "b.g" + "if long.jpg",  // b.gif cut where a piece ends
      filler + "\nb.gif",              // a line feed just past the piece
      "a.h\ntm b.gif\0 c.htm\n" + std::string("c.htm"),
      std::string("x\0a.htm\nlong.jpg\0b.gif", 22),
      filler + filler + "a.htm" + filler,
      "",
  };
  PieceSearch pieces(search);
  for (const std::string& text : cases) {
    const std::set<int> expected = found_by_line_reader(search, text);
    for (const std::vector<std::size_t>& blocks :
         std::vector<std::vector<std::size_t>>{{1}, {7}, {1998}, {1999}, {2000}, {65536}, {3, 1996, 1, 5000}})
      EXPECT_EQ(found_in_blocks(pieces, text, blocks), expected)
          << text.substr(0, 40) << " in blocks of " << blocks[0];
  }
}

// Random texts over a small alphabet with line feeds, NULs and long lines;
// the second set of names has names equal but for case, and names that end
// other names.
TEST(PieceSearch, AgreesWithTheLineReaderOnRandomTexts) {
  std::mt19937 random(11);
  const std::vector<std::string> name_sets[] = {{"ab", "ba.", "a.b", "aaa", "B"},
                                                {"ab", "AB", "b", "bab", "a.b", "A.B", "b"}};
  NameSearch searches[2];
  for (int set = 0; set < 2; ++set) build_name_search(searches[set], name_sets[set]);
  PieceSearch pieces[2] = {PieceSearch(searches[0]), PieceSearch(searches[1])};
  const std::string alphabet = std::string("aAbB.x\n", 7) + std::string(1, '\0');
  for (int round = 0; round < 300; ++round) {
    NameSearch& search = searches[round % 2];
    std::string text(std::size_t(random() % 5000), ' ');
    for (char& c : text) {
      c = alphabet[random() % alphabet.size()];
      // Mostly long lines, so that the pieces' limit matters.
      if ((c == '\n' || c == '\0') && random() % 64 != 0) c = 'x';
    }
    const std::size_t block = 1 + random() % 3000;
    EXPECT_EQ(found_in_blocks(pieces[round % 2], text, {block}), found_by_line_reader(search, text))
        << "round " << round;
  }
}

}  // namespace
