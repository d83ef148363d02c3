/*
 * Checks next_token, next_tag_open and skip_tag on inputs given as strings. The table test turns
 * each input into Token values through tokens_of and compares the whole sequence. The generated
 * inputs go through tag_opens twice, once with next_tag_open and once with a plain next_token
 * loop, so the token loop is the reference for the faster path. The last two tests look at
 * close_pending, which makes a '>' repeat until the caller clears it.
 */
#include "common/testsupport/platform_expect.h"
#include "linkcheck/tokenizer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Token {
  TokenKind kind;
  std::string text;  // for Quoted and Word
  unsigned line;
  bool operator==(const Token&) const = default;
};

// Lets a failed comparison print tokens readably; the kind appears as its enumerator's number. It
// has to be in Token's own namespace for the test library to find it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Token& t) {
  return os << "{" << int(t.kind) << ", \"" << t.text << "\", " << t.line << "}";
}

// Every token of the input up to End; a TagClose is taken once, as the scan
// loop does by clearing close_pending.
std::vector<Token> tokens_of(const std::string& input) {
  FILE* f = kittest::bytes_stream(input);
  ScanState state;
  state.input = f;
  std::vector<Token> tokens;
  for (;;) {
    TokenKind kind = next_token(state);
    if (kind == TokenKind::End) break;
    bool has_text = kind == TokenKind::Quoted || kind == TokenKind::Word;
    tokens.push_back({kind, has_text ? state.token_text : "", state.line});
    // Without this, next_token would return TagClose again without reading on, and the loop would
    // never reach End.
    if (kind == TokenKind::TagClose) state.close_pending = false;
  }
  std::fclose(f);
  return tokens;
}

using K = TokenKind;

struct TokenCase {
  const char* name;
  // A std::string, so that an input can hold a NUL: the cases that do pass an explicit length, as
  // a bare literal would stop at its first NUL. Their literals are split after some hex escapes
  // because "\x01c" would read as the single byte 0x1c.
  std::string input;
  std::vector<Token> expected;
};

TEST(Tokenizer, TokenSequences) {
  const std::string x2500(2500, 'x');
  const TokenCase cases[] = {
      {"tag with blanks and case",
       "<a Href = \"x.htm\" >",
       {{K::TagOpen, "", 1},
        {K::KeyA, "", 1},
        {K::KeyHref, "", 1},
        {K::Equals, "", 1},
        {K::Quoted, "x.htm", 1},
        {K::TagClose, "", 1}}},
      {"every key word, any case",
       "a FRAME href ImG src NaMe body BACKground",
       {{K::KeyA, "", 1},
        {K::KeyFrame, "", 1},
        {K::KeyHref, "", 1},
        {K::KeyImg, "", 1},
        {K::KeySrc, "", 1},
        {K::KeyName, "", 1},
        {K::KeyBody, "", 1},
        {K::KeyBackground, "", 1}}},
      {"end tag is a word beginning with its slash",
       "</a>",
       {{K::TagOpen, "", 1}, {K::Word, "/a", 1}, {K::TagClose, "", 1}}},
      {"words end at ASCII punctuation, which starts the next word",
       "foo.bar!x",
       {{K::Word, "foo", 1}, {K::Word, ".bar", 1}, {K::Word, "!x", 1}}},
      {"bytes of 128 and more belong to words",
       "\xc3\xa9t\xc3\xa9 a",
       {{K::Word, "\xc3\xa9t\xc3\xa9", 1}, {K::KeyA, "", 1}}},
      {"control characters and NUL between tokens are skipped",
       std::string("\x01\x00\x7f", 3) + "a",
       {{K::Word,
         "\x7f"
         "a",
         1}}},
      {"quoted value drops control characters",
       std::string("\"a\tb\x01"
                   "c\x00"
                   "d\"",
                   9),
       {{K::Quoted, "abcd", 1}}},
      {"a quote in running text hides a '<'",
       "say \"a < b\" here",
       {{K::Word, "say", 1}, {K::Quoted, "a < b", 1}, {K::Word, "here", 1}}},
      {"an unclosed quote ends at its line end; its closing quote opens another",
       "\"very\nlong.htm\" rest\nnext",
       {{K::Quoted, "very", 2},
        {K::Word, "long", 2},
        {K::Word, ".htm", 2},
        {K::Quoted, " rest", 3},
        {K::Word, "next", 3}}},
      {"an unclosed quote at the end of the file", "\"abc", {{K::Quoted, "abc", 1}}},
      {"a line feed that ends a word is counted once",
       "abc\n\"x\"\n\n=",
       {{K::Word, "abc", 1}, {K::Quoted, "x", 2}, {K::Equals, "", 4}}},
      {"carriage returns are blanks", "a\r\nb", {{K::KeyA, "", 1}, {K::Word, "b", 2}}},
      {"over-long quoted value keeps its first 2000 characters",
       "\"" + x2500 + "\"=",
       {{K::Quoted, std::string(2000, 'x'), 1}, {K::Equals, "", 1}}},
      {"over-long word keeps its first 2000 characters",
       x2500 + "=",
       {{K::Word, std::string(2000, 'x'), 1}, {K::Equals, "", 1}}},
      {"empty input", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(tokens_of(c.input), c.expected) << c.name;
}

// What a scan loop of next_token calls sees between tags: the line of each
// TagOpen, and where reading stands after it.
std::vector<std::pair<unsigned, std::string>> tag_opens(const std::string& input, bool fast) {
  FILE* f = kittest::bytes_stream(input);
  ScanState state;
  state.input = f;
  std::vector<std::pair<unsigned, std::string>> opens;
  for (;;) {
    TokenKind kind;
    if (fast) {
      kind = next_tag_open(state);
    } else {
      do {
        kind = next_token(state);
        // Cleared after every token so that a '>' cannot stall the loop; next_tag_open does the
        // same on entry. This also covers a '>' read below as a tag's first token.
        state.close_pending = false;
      } while (kind != K::End && kind != K::TagOpen);
    }
    if (kind == K::End) break;
    // The tag's first token tells where reading stands.
    K first = next_token(state);
    // In "<<a" the second '<' is taken here as the first token, so it gets no entry of its own in
    // either mode.
    std::string text = first == K::Quoted || first == K::Word ? state.token_text : "";
    // Keeps failure output short but still shows a difference in length: a run of 2100 'w' is cut
    // to 2000 by the tokenizer and listed as 20 of them followed by "... (2000)".
    if (text.size() > 20) text = text.substr(0, 20) + "... (" + std::to_string(text.size()) + ")";
    opens.emplace_back(state.line, std::to_string(int(first)) + ":" + text);
  }
  std::fclose(f);
  return opens;
}

TEST(Tokenizer, NextTagOpenAgreesWithATokenLoop) {
  const std::string pieces[] = {"<",
                                ">",
                                "\"",
                                "\n",
                                "=",
                                " ",
                                "a",
                                "href",
                                "x.htm",
                                "\r\n",
                                "\t",
                                "!",
                                std::string(1, '\0'),
                                "\x01",
                                "\xe9",
                                std::string(2100, 'w'),
                                "<a href=\"q\">"};
  unsigned seed = 7;
  for (int round = 0; round < 400; ++round) {
    std::string input;
    for (int i = 0; i < 40; ++i) {
      // Unsigned arithmetic wraps, so the sequence is well defined and the same in every run, and
      // a failing round can be repeated. The piece is picked from the upper bits because the low
      // bits of such a generator repeat after short periods.
      seed = seed * 1103515245u + 12345u;
      input += pieces[(seed >> 16) % (sizeof pieces / sizeof pieces[0])];
    }
    EXPECT_EQ(tag_opens(input, true), tag_opens(input, false)) << round;
  }
  // A double quote between tags swallows a '<' up to the next quote or the
  // end of its line.
  EXPECT_EQ(tag_opens("say \"a < b\" <x\n\"<y\n<z", true),
            (std::vector<std::pair<unsigned, std::string>>{{1, std::to_string(int(K::Word)) + ":x"},
                                                           {3, std::to_string(int(K::Word)) + ":z"}}));
}

// The repeated TagClose must not consume input: 'a' is still there once the flag is cleared. End
// repeats too, as input_ended stops further reads.
TEST(Tokenizer, CloseRepeatsUntilCleared) {
  std::string input = "> a";
  FILE* f = kittest::bytes_stream(input);
  ScanState state;
  state.input = f;
  EXPECT_EQ(next_token(state), K::TagClose);
  EXPECT_EQ(next_token(state), K::TagClose);
  EXPECT_EQ(next_token(state), K::TagClose);
  state.close_pending = false;
  EXPECT_EQ(next_token(state), K::KeyA);
  EXPECT_EQ(next_token(state), K::End);
  EXPECT_EQ(next_token(state), K::End);
  std::fclose(f);
}

TEST(Tokenizer, SkipTagPassesQuotedGreaterThan) {
  std::string input = " x=\"a>b\" y> z";
  FILE* f = kittest::bytes_stream(input);
  ScanState state;
  state.input = f;
  // Reads x, =, the quoted a>b, y and then the closing '>'. The first '>' is consumed inside the
  // quoted value, so it does not end the tag and z comes next.
  skip_tag(state);
  EXPECT_FALSE(state.close_pending);
  EXPECT_EQ(next_token(state), K::Word);
  EXPECT_EQ(state.token_text, "z");
  std::fclose(f);

  // With the '>' already read, skip_tag only clears it.
  std::string rest = "q>";
  f = kittest::bytes_stream(rest);
  // A fresh state is needed: the first input has set input_ended, which would make next_token
  // return End without reading the new stream.
  state = ScanState{};
  state.input = f;
  state.close_pending = true;
  skip_tag(state);
  EXPECT_FALSE(state.close_pending);
  // The word is the unread q. Had skip_tag read on, it would have passed q and the '>' after it,
  // leaving End.
  EXPECT_EQ(next_token(state), K::Word);
  std::fclose(f);
}

}  // namespace
