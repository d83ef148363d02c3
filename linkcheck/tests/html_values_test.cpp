#include "linkcheck/html_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HtmlValues, UrlOfAValue) {
  const struct {
    std::string value, url;
  } cases[] = {
      {"a.html", "a.html"},
      {" \t\n\f\ra.html \r\n", "a.html"},
      {"a b.html", "a b.html"},
      {"a\tb\nc\rd.html", "abcd.html"},
      {std::string("a\0b\x01.html", 10), "ab.html"},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(url_of_value(c.value), c.url) << c.value;
}

// What a browser makes of a refresh's content: the URL it goes to, or
// none (a bare time reloads the page; anything else is no refresh).
TEST(HtmlValues, RefreshUrls) {
  const struct {
    const char* content;
    bool has_url;
    const char* url;
  } cases[] = {
      {"0; URL=en/index.html", true, "en/index.html"},
      {"0; ./cli.html", true, "./cli.html"},
      {"5;url='a b.html' x", true, "a b.html"},
      {"  1.5 , url = \"q.html\"", true, "q.html"},
      {".5 next.html", true, "next.html"},
      {"3,Url=x.html", true, "x.html"},
      {"0; urx.html", true, "x.html"},
      {"0; url", true, ""},
      {"0; 'open", true, "open"},
      {"10", false, ""},
      {"0;  ", false, ""},
      {"text/html; charset=utf-8", false, ""},
      {"0x; a.html", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    std::string_view url;
    EXPECT_EQ(refresh_url(c.content, url), c.has_url) << c.content;
    if (c.has_url) {
      EXPECT_EQ(url, c.url) << c.content;
    }
  }
}

std::vector<std::string> srcset_urls(const std::string& srcset) {
  std::vector<std::string> urls;
  for_each_srcset_url(srcset, [&](std::string_view url) { urls.emplace_back(url); });
  return urls;
}

TEST(HtmlValues, SrcsetCandidates) {
  using V = std::vector<std::string>;
  EXPECT_EQ(srcset_urls("a.png"), V{"a.png"});
  EXPECT_EQ(srcset_urls("a.png 1x, b.png 2x"), (V{"a.png", "b.png"}));
  EXPECT_EQ(srcset_urls(" a.png  100w ,b.png , c.png 3x"), (V{"a.png", "b.png", "c.png"}));
  // A URL that ends in commas ends its candidate; commas of a URL stay.
  EXPECT_EQ(srcset_urls("a.png,, b,c.png 2x"), (V{"a.png", "b,c.png"}));
  // Commas inside parentheses of the descriptors do not end a candidate.
  EXPECT_EQ(srcset_urls("a.png (1x, 2x), b.png"), (V{"a.png", "b.png"}));
  EXPECT_EQ(srcset_urls(" , ,"), V{});
  EXPECT_EQ(srcset_urls(""), V{});
}

struct CssUrl {
  std::string url;
  std::size_t at;
  bool operator==(const CssUrl&) const = default;
};

std::ostream& operator<<(std::ostream& os, const CssUrl& u) { return os << u.url << "@" << u.at; }

std::vector<CssUrl> css_urls(const std::string& text, bool complete = true, std::size_t* done = nullptr) {
  std::vector<CssUrl> urls;
  const std::size_t d = for_each_css_url(text, complete, [&](std::string_view url, std::size_t at) {
    urls.push_back({std::string(url), at});
  });
  if (done) *done = d;
  return urls;
}

TEST(HtmlValues, CssUrls) {
  using V = std::vector<CssUrl>;
  EXPECT_EQ(css_urls("url(a.png)"), (V{{"a.png", 0}}));
  EXPECT_EQ(css_urls("x:URL( 'b c.png' ) y:url(\"d.png\")"), (V{{"b c.png", 2}, {"d.png", 21}}));
  EXPECT_EQ(css_urls("url(\n e.png\n)"), (V{{"e.png", 0}}));
  EXPECT_EQ(css_urls("url()"), (V{{"", 0}}));
  // Not a url(): a blank before '(', a quote inside an unquoted URL, text
  // after the URL before ')'.
  EXPECT_EQ(css_urls("url (a.png) url(a'b) url(a b) url(\"x\" y)"), V{});
  // The search goes on after a match: a url( inside a quoted URL is not
  // one of its own.
  EXPECT_EQ(css_urls("url('url(in.png)')"), (V{{"url(in.png)", 0}}));
  // An open url( at the end: none when the text is complete; otherwise the
  // text from it is kept to be read again.
  EXPECT_EQ(css_urls("a url('x.png"), V{});
  std::size_t done = 0;
  EXPECT_EQ(css_urls("url(a.png) url('x.p", false, &done), (V{{"a.png", 0}}));
  EXPECT_EQ(done, 11u);
  EXPECT_EQ(css_urls("p { b: ur", false, &done), V{});
  EXPECT_EQ(done, 7u);
  EXPECT_EQ(css_urls("p { }", false, &done), V{});
  EXPECT_EQ(done, 5u);
}

}  // namespace
