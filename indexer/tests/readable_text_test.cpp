// Names as a reader sees them: a heading's text, an anchor's name as the
// browser knows it, text read as Windows-1252, and the way back from a
// topic text to its anchor.
#include "indexer/readable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  std::string in;
  std::string out;
};

TEST(ReadableText, AsAReaderSeesIt) {
  const Case cases[] = {
      {"Getting Started", "Getting Started"},
      // White space folded, none at either end; CR LF as any other.
      {"  Context-Sensitive HTML\r\nHelp \t\f", "Context-Sensitive HTML Help"},
      // No-break spaces, written or as references, are blanks.
      {"Files&nbsp;of\xc2\xa0the&#160;&#xA0;Kit&nbsp;", "Files of the Kit"},
      // References decoded; what they give is not read as markup again.
      {"Q&amp;A &lt;b&gt; &Uuml;ber &#x65E5;&#26412; &#150;",
       "Q&A <b> \xc3\x9c"
       "ber \xe6\x97\xa5\xe6\x9c\xac \xe2\x80\x93"},
      {"AT&T &unknown; &", "AT&T &unknown; &"},
      // What the scan left of a tag too long for it is dropped, to its '>'
      // or the end; a '<' before anything else is text.
      {"Code <a href=\"" + std::string(300, 'x') + "\">samples</a", "Code samples"},
      {"a < b <3 <!-- c --> d <?x?>", "a < b <3 d"},
      {"cut <span class=\"x", "cut"},
      // Control characters dropped.
      {std::string("Nu\0ll\x01 \x1f", 8) + "x", "Null x"},
      // The mark of a heading's own link.
      {"1 Introduction <a>\xc2\xb6</a>", "1 Introduction"},
      {"Intro &para;", "Intro"},
      {"\xc2\xb6 first", "\xc2\xb6 first"},
      // Not UTF-8: Windows-1252, references decoded as well.
      {"Einf\xfchrung &amp; \x93quoted\x94 &eacute;",
       "Einf\xc3\xbchrung & \xe2\x80\x9cquoted\xe2\x80\x9d \xc3\xa9"},
      {"\xa0Latin\xa0", "Latin"},
      // UTF-8 stays as it is.
      {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"},
      {"", ""},
      {" &nbsp; ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(readable_text(c.in), c.out) << c.in;
}

TEST(ReadableText, AttributesAsTheBrowserKnowsThem) {
  const Case cases[] = {
      {"getting-started", "getting-started"},
      {"_synopsis", "_synopsis"},
      {"&Uuml;ber",
       "\xc3\x9c"
       "ber"},
      {"caf&eacute;", "caf\xc3\xa9"},
      // The rules of attribute values: a legacy name without ';' before a
      // letter, digit or '=' stays.
      {"a&copy=1&copy", "a&copy=1\xc2\xa9"},
      {"Einf\xfchrung", "Einf\xc3\xbchrung"},
      {"\xc3\xbc"
       "ber",
       "\xc3\xbc"
       "ber"},
      {"Main_Screen", "Main_Screen"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(attribute_as_browser_knows(c.in), c.out) << c.in;
}

TEST(ReadableText, Windows1252AsUtf8) {
  const Case cases[] = {
      {"Einf\xfchrung=1\r\n", "Einf\xc3\xbchrung=1\r\n"},
      // References are text here, not decoded.
      {"&amp;\x80&#150;", "&amp;\xe2\x82\xac&#150;"},
      // The five bytes that Windows-1252 leaves free stand for themselves.
      {"\x81\x8d\x8f\x90\x9d", "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"},
      {"\xff", "\xc3\xbf"},
      {"plain", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(windows1252_to_utf8(c.in), c.out) << c.in;
}

TEST(ReadableText, TheWayBackToAnAnchor) {
  const Case cases[] = {
      {"Getting Started", "Getting_Started"},
      {"  Sub Topic  ", "Sub_Topic"},
      {"\t\x01 x\r", "x"},
      {" hidden", "hidden"},
      {"a  b", "a__b"},
      {"\xc3\x9c"
       "ber Kritzel",
       "\xc3\x9c"
       "ber_Kritzel"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(anchor_of_topic_text(c.in), c.out) << c.in;
}

}  // namespace
