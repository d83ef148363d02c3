// The tag reader: the SSE2 delimiter search and the portable one give the
// same tags as a plain reading of the rule, wherever the tags lie against
// the 64-byte chunks and the read blocks.
#include "indexer/tag_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tags = std::vector<std::pair<size_t, std::string>>;  // offset, text

// The rule read plainly: a '<', then the first '>' within tag_body_limit
// bytes; without one the '<' is dropped and reading goes on
// tag_body_limit + 1 bytes after it, unless the end comes first.
// `open_at` gets the place of a tag left open at the end, or the size.
Tags expected_tags(const std::string& text, size_t* open_at = nullptr) {
  Tags tags;
  size_t pos = 0;
  if (open_at) *open_at = text.size();
  for (;;) {
    const size_t open = text.find('<', pos);
    if (open == std::string::npos) return tags;
    const size_t close = text.find('>', open + 1);
    if (close != std::string::npos && close - open <= tag_body_limit) {
      tags.emplace_back(open, text.substr(open, close - open + 1));
      pos = close + 1;
    } else if (open + tag_body_limit < text.size()) {
      pos = open + tag_body_limit + 1;
    } else {
      if (open_at) *open_at = open;
      return tags;  // open at the end
    }
  }
}

// find_tags over the whole text at once, with the end of the text taken as
// the end of the stream.
template <typename Marks>
Tags tags_in_one_piece(const std::string& text, size_t& open_at) {
  Tags tags;
  open_at = find_tags<Marks>(text.data(), text.size(), [&](const char* tag, size_t length) {
    tags.emplace_back(size_t(tag - text.data()), std::string(tag, length));
  });
  return tags;
}

std::vector<std::string> texts_of(const Tags& tags) {
  std::vector<std::string> texts;
  for (const auto& tag : tags) texts.push_back(tag.second);
  return texts;
}

// read_tags over the text handed out `piece` bytes per read: the tags'
// texts, in order.
template <typename Marks>
std::vector<std::string> tags_read_in_pieces(const std::string& text, size_t block_size, size_t piece) {
  std::vector<std::string> tags;
  size_t given = 0;
  auto read = [&](char* to, size_t room) {
    const size_t n = std::min({room, piece, text.size() - given});
    std::memcpy(to, text.data() + given, n);
    given += n;
    return n;
  };
  read_tags<Marks>(block_size, read, [&](const char* tag, size_t length) { tags.emplace_back(tag, length); });
  return tags;
}

// A '<', then the middle and the tail.
std::string opened(const std::string& middle, const char* tail) {
  std::string text(1, '<');
  text += middle;
  text += tail;
  return text;
}

std::vector<std::string> sample_texts() {
  const std::string body201(tag_body_limit - 1, 'x');  // '<' + 200 + '>' closes at 201
  std::vector<std::string> texts = {
      "",
      "<",
      ">",
      "<>",
      "plain text without tags",
      "<a name=\"x\">text</a><b>bold</b>",
      "<<<>>>",
      "<a <b> c>",
      "> <p> <",
      std::string("<h1>\0\0<a name=\"N\0l\">", 21),
      "\xff<\x80>\xfe<\x3c>\xbe>",
      opened(body201, ">"),                              // the longest tag
      opened(body201, "x>"),                             // one byte too long
      opened(body201, "x><p>"),                          // dropped, then a tag
      opened(body201, "<p>"),                            // a '<' inside the too-long tag
      opened(std::string(300, 'y'), "<b>"),              // reading goes on past 202 bytes
      opened(std::string(tag_body_limit, 'y'), "<b>"),   // the '<' right at the restart
      opened(std::string(tag_body_limit - 1, 'y'), ""),  // open at the end
      opened(std::string(tag_body_limit, 'y'), ""),      // dropped at the very end
  };
  // Short tags at every place around the first chunk boundaries.
  for (size_t at = 55; at < 140; ++at) {
    texts.push_back(std::string(at, 't') + "<p>" + std::string(5, 'u') + "</p>");
    texts.push_back(std::string(at, 't') + "<a href=\"" + std::string(at % 70, 'v') + "\">");
  }
  // Random mixtures, mostly delimiters and short runs, fixed seed.
  std::mt19937 rng(20261215);
  const char alphabet[] = "<<>>ab \n\0\xff";
  for (int i = 0; i < 300; ++i) {
    std::string text;
    const size_t length = rng() % 1500;
    const int spread = 1 + int(rng() % 60);  // longer runs make long tags
    while (text.size() < length) {
      char c = alphabet[rng() % (sizeof alphabet - 1)];
      if (c != '<' && c != '>')
        text.append(rng() % spread, c);
      else
        text.push_back(c);
    }
    texts.push_back(text);
  }
  return texts;
}

TEST(TagMarks, BothSearchesMarkTheSameBytes) {
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) {
    char chunk[tag_marks_chunk];
    for (char& c : chunk) c = char(i < 1000 ? rng() : "<>x\x3c\xbc\xbe"[rng() % 6]);
    const TagMarks fast = FastTagMarks::of(chunk);
    const TagMarks portable = PortableTagMarks::of(chunk);
    EXPECT_EQ(fast.opens, portable.opens);
    EXPECT_EQ(fast.closes, portable.closes);
    for (size_t b = 0; b < tag_marks_chunk; ++b) {
      ASSERT_EQ((portable.opens >> b) & 1, uint64_t(chunk[b] == '<'));
      ASSERT_EQ((portable.closes >> b) & 1, uint64_t(chunk[b] == '>'));
    }
  }
}

TEST(FindTags, BothSearchesFindTheTagsOfTheRule) {
  for (const std::string& text : sample_texts()) {
    const Tags expected = expected_tags(text);
    size_t fast_open = 0, portable_open = 0;
    EXPECT_EQ(tags_in_one_piece<FastTagMarks>(text, fast_open), expected) << text;
    EXPECT_EQ(tags_in_one_piece<PortableTagMarks>(text, portable_open), expected) << text;
    EXPECT_EQ(fast_open, portable_open) << text;
    // What is left open is a '<' after the last tag, close enough to the
    // end that the end cuts it.
    if (fast_open < text.size()) {
      EXPECT_EQ(text[fast_open], '<');
      EXPECT_LE(text.size() - fast_open, tag_body_limit);
      EXPECT_TRUE(expected.empty() || expected.back().first < fast_open);
    }
  }
}

// Tags and the texts between them, in the order they came: each text
// marked by a leading 'T', each tag by a leading '<' of its own.
template <typename Marks>
std::vector<std::string> pieces_read(const std::string& text, size_t block_size, size_t piece) {
  std::vector<std::string> pieces;
  size_t given = 0;
  auto read = [&](char* to, size_t room) {
    const size_t n = std::min({room, piece, text.size() - given});
    std::memcpy(to, text.data() + given, n);
    given += n;
    return n;
  };
  read_tags<Marks>(
      block_size, read, [&](const char* tag, size_t length) { pieces.push_back(std::string(tag, length)); },
      [&](const char* bytes, size_t length) {
        EXPECT_GT(length, 0u);
        // A text that comes in several calls is one piece.
        if (!pieces.empty() && pieces.back()[0] == 'T')
          pieces.back().append(bytes, length);
        else
          pieces.push_back("T" + std::string(bytes, length));
      });
  return pieces;
}

// The texts between the tags: tags and texts in turn give every byte once,
// up to the tag left open at the end, and a text is what lies between two
// tags of the rule.
TEST(ReadTags, TextsBetweenTagsGiveEveryOtherByte) {
  const std::pair<size_t, size_t> splits[] = {{1, 1},  {3, 1000},  {64, 64},
                                              {65, 7}, {202, 202}, {1 << 17, 1 << 17}};
  for (const std::string& text : sample_texts()) {
    size_t open_at = 0;
    const Tags tags = expected_tags(text, &open_at);
    std::vector<std::string> expected;
    size_t pos = 0;
    for (const auto& [offset, tag] : tags) {
      if (offset > pos) expected.push_back("T" + text.substr(pos, offset - pos));
      expected.push_back(tag);
      pos = offset + tag.size();
    }
    if (open_at > pos) expected.push_back("T" + text.substr(pos, open_at - pos));
    for (auto [block_size, piece] : splits) {
      EXPECT_EQ(pieces_read<FastTagMarks>(text, block_size, piece), expected)
          << text << " block " << block_size << " piece " << piece;
      EXPECT_EQ(pieces_read<PortableTagMarks>(text, block_size, piece), expected)
          << text << " block " << block_size << " piece " << piece;
    }
  }
}

TEST(ReadTags, TagsCutByReadBlocksComeWhole) {
  const std::vector<std::string> texts = sample_texts();
  const std::pair<size_t, size_t> splits[] = {
      {1, 1},     {2, 2},      {3, 1000},          {63, 63},
      {64, 64},   {65, 7},     {127, 127},         {tag_body_limit, tag_body_limit},
      {202, 202}, {1000, 333}, {1 << 17, 1 << 17},
  };
  for (const std::string& text : texts) {
    const std::vector<std::string> expected = texts_of(expected_tags(text));
    for (auto [block_size, piece] : splits) {
      EXPECT_EQ(tags_read_in_pieces<FastTagMarks>(text, block_size, piece), expected)
          << text << " block " << block_size << " piece " << piece;
      EXPECT_EQ(tags_read_in_pieces<PortableTagMarks>(text, block_size, piece), expected)
          << text << " block " << block_size << " piece " << piece;
    }
  }
}

}  // namespace
