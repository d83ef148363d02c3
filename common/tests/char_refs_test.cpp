// HTML's character references decoded as a browser decodes them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/char_ref_table.h"
#include "common/char_refs.h"

namespace {

struct Case {
  std::string_view in;
  std::string_view out;
};

void expect_decoded(const Case* begin, const Case* end, CharRefContext where) {
  for (const Case* c = begin; c != end; ++c)
    EXPECT_EQ(decode_char_refs(c->in, where), c->out) << "decoding \"" << c->in << "\"";
}

// Named and numeric references, decoded alike in text and attribute values.
constexpr Case both_contexts[] = {
    {"", ""},
    {"no references", "no references"},
    {"a &amp; b", "a & b"},
    {"&lt;&gt;&quot;&apos;", "<>\"'"},
    {"&eacute;&Eacute;", "\xC3\xA9\xC3\x89"},
    {"&AMP;", "&"},
    {"&notin;", "\xE2\x88\x89"},
    {"&NotEqualTilde;", "\xE2\x89\x82\xCC\xB8"},  // two code points
    {"&CounterClockwiseContourIntegral;", "\xE2\x88\xB3"},
    {"&copy; and &copy", "\xC2\xA9 and \xC2\xA9"},
    {"&amp;amp;", "&amp;"},  // decoded once
    // Not references: they stay as written.
    {"&", "&"},
    {"&&", "&&"},
    {"& b", "& b"},
    {"&;", "&;"},
    {"&nosuch;", "&nosuch;"},
    {"&Amp;", "&Amp;"},  // names are case-sensitive
    {"&EACUTE;", "&EACUTE;"},
    {"&apos", "&apos"},  // no legacy form without ';'
    {"&_amp;", "&_amp;"},
    // Numeric references, with or without ';'.
    {"&#65;&#x42;&#X43;", "ABC"},
    {"&#65&#x42", "AB"},
    {"&#65x", "Ax"},
    {"&#x41g;", "Ag;"},
    {"&#0000065;&#x000041;", "AA"},
    {"&#233;&#xe9;&#xE9;", "\xC3\xA9\xC3\xA9\xC3\xA9"},
    {"&#x7FF;&#x800;&#xFFFF;&#x10000;", "\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80"},
    {"&#x1F600;", "\xF0\x9F\x98\x80"},
    {"&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
    {"&#xD7FF;&#xE000;", "\xED\x9F\xBF\xEE\x80\x80"},
    // Without a digit nothing is decoded.
    {"&#", "&#"},
    {"&#;", "&#;"},
    {"&#x", "&#x"},
    {"&#x;", "&#x;"},
    {"&#xg;", "&#xg;"},
    {"&#a;", "&#a;"},
    {"&# 65;", "&# 65;"},
    // Code points no character may take give U+FFFD.
    {"&#0;", "\xEF\xBF\xBD"},
    {"&#xD800;&#xDBFF;&#xDC00;&#xDFFF;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"&#x110000;", "\xEF\xBF\xBD"},
    {"&#1114112;", "\xEF\xBF\xBD"},
    {"&#99999999999999999999999;", "\xEF\xBF\xBD"},
    // No wrap-around to 'A' (2^32 + 65).
    {"&#4294967361;&#x100000041;&#xFFFFFFFFFFFFFFFF0041;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    // Other controls and noncharacters stay what they are.
    {"&#13;&#9;&#x7F;", "\r\t\x7F"},
    {"&#xFFFE;", "\xEF\xBF\xBE"},
    // 0x80-0x9F are read as Windows-1252, where it has a character.
    {"&#128;&#x80;", "\xE2\x82\xAC\xE2\x82\xAC"},
    {"&#147;&#148;&#150;&#151;", "\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x93\xE2\x80\x94"},
    {"&#x8A;&#x8C;&#x8E;&#x99;&#x9F;", "\xC5\xA0\xC5\x92\xC5\xBD\xE2\x84\xA2\xC5\xB8"},
    {"&#x81;&#x8D;&#x8F;&#x90;&#x9D;", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
    {"&#x7E;&#xA0;", "~\xC2\xA0"},
    // The bytes around references pass through whatever they are.
    {"caf\xE9 &amp; \xFF\xFE", "caf\xE9 & \xFF\xFE"},
    {std::string_view("a\0&amp;\0", 8), std::string_view("a\0&\0", 4)},
};

TEST(CharRefs, DecodesReferencesAsHtmlDoesInTextAndAttributes) {
  expect_decoded(std::begin(both_contexts), std::end(both_contexts), CharRefContext::text);
  expect_decoded(std::begin(both_contexts), std::end(both_contexts), CharRefContext::attribute);
}

// A legacy name without its ';' is decoded in text whatever follows.
constexpr Case text_only[] = {
    {"&ampx", "&x"},
    {"&amp=", "&="},
    {"&copy2", "\xC2\xA9\x32"},
    {"&notit;", "\xC2\xACit;"},  // "not" is the longest name here
    {"&ltfoo", "<foo"},
    {"?a=1&copy=2", "?a=1\xC2\xA9=2"},
};

// In an attribute value it is decoded only when neither a letter or digit
// nor '=' follows.
constexpr Case attribute_only[] = {
    {"&ampx", "&ampx"},
    {"&amp=", "&amp="},
    {"&copy2", "&copy2"},
    {"&notit;", "&notit;"},
    {"&ltfoo", "&ltfoo"},
    {"?a=1&copy=2", "?a=1&copy=2"},
    {"&amp", "&"},
    {"&amp x", "& x"},
    {"&amp_x", "&_x"},
    {"&amp-x", "&-x"},
    {"&amp&lt", "&<"},
    {"&copy;=", "\xC2\xA9="},  // with its ';' a name is always decoded
    {"&copy;2", "\xC2\xA9\x32"},
    {"&#65=", "A="},  // numeric references are no legacy names
};

TEST(CharRefs, LegacyNamesWithoutSemicolonFollowTheContext) {
  expect_decoded(std::begin(text_only), std::end(text_only), CharRefContext::text);
  expect_decoded(std::begin(attribute_only), std::end(attribute_only), CharRefContext::attribute);
}

TEST(CharRefs, LongRunsAfterAnAmpersandStayAsWritten) {
  const std::string letters(100000, 'a');
  EXPECT_EQ(decode_char_refs("&" + letters, CharRefContext::text), "&" + letters);
  EXPECT_EQ(decode_char_refs("&amp" + letters, CharRefContext::text), "&" + letters);
  const std::string digits = "&#" + std::string(100000, '9');
  EXPECT_EQ(decode_char_refs(digits, CharRefContext::attribute), "\xEF\xBF\xBD");
}

TEST(CharRefs, TableIsSortedWithEveryLegacyNameAlsoEndingInSemicolon) {
  const auto table = named_char_refs();
  ASSERT_FALSE(table.empty());
  std::size_t longest = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const NamedCharRef& ref = table[i];
    if (i > 0) {
      EXPECT_LT(table[i - 1].name, ref.name);
    }
    EXPECT_FALSE(ref.utf8.empty()) << ref.name;
    longest = std::max(longest, ref.name.size());
    if (ref.name.back() == ';') continue;
    // "amp" comes right before "amp;" in byte order.
    ASSERT_LT(i + 1, table.size());
    EXPECT_EQ(table[i + 1].name, std::string(ref.name) + ";");
    EXPECT_EQ(table[i + 1].utf8, ref.utf8);
  }
  EXPECT_EQ(longest, named_char_ref_longest);
}

}  // namespace
