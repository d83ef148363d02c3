#include "common/testsupport/platform_expect.h"
#include "linkcheck/extraction.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/testsupport/run_program.h"

namespace {

// The records that scanning one page with this content writes, under the
// name `path`.
std::string scan_of(const std::string& path, const std::string& html, const ScanRules& rules) {
  FILE* input = kittest::bytes_stream(html);
  ScanState state;
  restart_scan(state, input);
  std::string records;
  scan_records(state, path, rules, records);
  std::fclose(input);
  return records;
}

// The link lines that scanning one page with this content writes (its file
// record left out).
std::string links_of(const std::string& html, const ScanRules& rules = {},
                     const std::string& name = "Sub/Page.htm") {
  std::string written = scan_of(name, html, rules);
  // The file record holds the path with its ASCII letters lower-cased,
  // under the site rules as it is.
  std::string recorded = name;
  if (!rules.keep_case)
    for (char& c : recorded)
      if (c >= 'A' && c <= 'Z') c = char(c + 32);
  std::string record = "---------------\nname:  " + recorded + "\n";
  EXPECT_EQ(written.substr(0, record.size()), record);
  return written.substr(record.size());
}

struct LinkCase {
  std::string html;
  std::string links;
};

TEST(Extraction, LinkLinesOfTagsAndAttributes) {
  const std::string six = "\n\n\n\n\n\n";
  const std::string x2500(2500, 'x');
  const LinkCase cases[] = {
      {six + "<A HREF=\"x.htm\">", "ref:   x.htm line#<7>\n"},
      {six + "<a href=\"x.htm\">", "ref:   x.htm line#<7>\n"},
      {six + "<a Href = \"x.htm\" >", "ref:   x.htm line#<7>\n"},
      {six + "<a href=x.htm>", ""},
      {six + "<a href='x.htm'>", ""},
      {six + "<a href=\"\">", "ref:    line#<7>\n"},
      {"<a name=\"top\" href=\"#up\">", "mark:  top line#<1>\nref:   #up line#<1>\n"},
      {"<frame src=\"top.htm\" name=\"t\">", "ref:   top.htm line#<1>\n"},
      {"<img src=\"a.gif\"><body background=\"bg.jpg\">", "image: a.gif line#<1>\nimage: bg.jpg line#<1>\n"},
      {"<link href=\"s.css\"><area href=\"m.htm\"><iframe src=\"f.htm\"><a id=\"i\" src=\"s\">", ""},
      {"<img name=\"n\" href=\"h\"><frame href=\"h\"><body src=\"s\">", ""},
      {"</a><!DOCTYPE html><a href=\"y.htm\">", "ref:   y.htm line#<1>\n"},
      {"<!-- <a href=\"x.htm\"> -->", ""},
      {"<!-- > <a href=\"x.htm\"> -->", "ref:   x.htm line#<1>\n"},
      {"<a href=\"very\nlong.htm\"> <a href=\"z\">", "ref:   very line#<2>\n"},
      // The second tag's words are read inside the first tag's attributes.
      {"<a href=\"very\nlong.htm\">\n<a href=\"z\">", "ref:   very line#<2>\nref:   z line#<3>\n"},
      {"say \"a < b\" here <a href=\"q.htm\">", "ref:   q.htm line#<1>\n"},
      {"<a href=\"" + x2500 + "\">", "ref:   " + std::string(2000, 'x') + " line#<1>\n"},
      {"\n\n\n<a href=\"Intro.HTM\">", "ref:   Intro.HTM line#<4>\n"},
      {"<a href href=\"x\">", ""},
      {"<a href=name=\"x\">", ""},
      {"<img src = \"a.gif\" src=\"b.gif\">", "image: a.gif line#<1>\nimage: b.gif line#<1>\n"},
      {"<a href=\"x\" <img src=\"y.gif\">", "ref:   x line#<1>\n"},
      {"<a\nhref=\"x\"\n>", "ref:   x line#<2>\n"},
      {"<><a href=\"x\">", "ref:   x line#<1>\n"},
      {"<a href=\"x.htm\"", "ref:   x.htm line#<1>\n"},
      {"<a href=\"x.htm", "ref:   x.htm line#<1>\n"},
      {"<a href=", ""},
      {"<", ""},
      {std::string("\x00\x01<a href=\"a\x00\x02"
                   "b\">",
                   17),
       "ref:   ab line#<1>\n"},
      {"<a href=\"\xff\xfe\">", "ref:   \xff\xfe line#<1>\n"},
      {"<p>\r\n<a href=\"x\">\r\n", "ref:   x line#<2>\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(links_of(c.html), c.links) << c.html;
}

TEST(Extraction, SiteRulesRecordIdAttributesAsMarks) {
  const LinkCase cases[] = {
      {"<h2 id=\"intro\">Intro</h2>", "mark:  intro line#<1>\n"},
      {"<section ID = \"s1\"><span class=\"x\" Id=\"s2\">", "mark:  s1 line#<1>\nmark:  s2 line#<1>\n"},
      {"<a name=\"n\" id=\"i\" href=\"#n\">", "mark:  n line#<1>\nmark:  i line#<1>\nref:   #n line#<1>\n"},
      {"<img id=\"pic\" src=\"a.gif\">", "mark:  pic line#<1>\nimage: a.gif line#<1>\n"},
      {"<a id=\"i\" src=\"s\">", "mark:  i line#<1>\n"},
      // Only id = value: not a longer attribute name, a value or text; the
      // first of two ids counts, unquoted as well.
      {"<div data-id=\"d\" xml:id=\"x\" title=\"id\" id=x id='y'>", "mark:  x line#<1>\n"},
      {"id=\"text\" <p>", ""},
      {"<!-- > <div id=\"c\"> -->", ""},
      {"<div\nid=\"late\"\n>", "mark:  late line#<2>\n"},
      {"<input name=\"q\"><meta name=\"viewport\"><div id=\"\">", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(links_of(c.html, site_scan_rules), c.links) << c.html;
  // Without the site rules an id is no record.
  EXPECT_EQ(links_of("<h2 id=\"intro\"><img id=\"p\" src=\"a.gif\">"), "image: a.gif line#<1>\n");
}

// Under the site rules a page is read as a browser reads it: one case per
// rule.
TEST(Extraction, SiteRulesReadTagsAsABrowser) {
  const LinkCase cases[] = {
      // Quoting: double, single, none; around '=' any white space.
      {"<a href='x.html'> <a href=y.html> <a href = \"z.html\">",
       "ref:   x.html line#<1>\nref:   y.html line#<1>\nref:   z.html line#<1>\n"},
      {"<a href=y.html#m>text</a><img src=p.png/>", "ref:   y.html#m line#<1>\nimage: p.png/ line#<1>\n"},
      {"<a href='it\"s.html'> <a href=\"it's.html\">",
       "ref:   it\"s.html line#<1>\nref:   it's.html line#<1>\n"},
      // Character references decoded, named, decimal and hexadecimal.
      {"<a href=\"git&#45;&#x2d;daemon.html?a=1&amp;b=2\">", "ref:   git--daemon.html?a=1&b=2 line#<1>\n"},
      {"<a href=\"a.html#x&lt;y&gt;\" id=\"caf&eacute;\">",
       "ref:   a.html#x<y> line#<1>\nmark:  caf\xc3\xa9 line#<1>\n"},
      // Quotes in the text are text.
      {"<p>5\" long</p><a href=\"g7.html\">", "ref:   g7.html line#<1>\n"},
      {"say \"a < b\" <a href=\"q.htm\">", "ref:   q.htm line#<1>\n"},
      // White space around a URL goes, inside it tabs and line feeds.
      {"<a href=\"  a.\nhtml\t \">", "ref:   a.html line#<1>\n"},
      // The first of two attributes of one name counts.
      {"<img src=\"a.gif\" src=\"b.gif\">", "image: a.gif line#<1>\n"},
      // Every kind of reference.
      {"<link rel=stylesheet href=\"s.css\"><script src=\"j.js\"></script>",
       "ref:   s.css line#<1>\nref:   j.js line#<1>\n"},
      {"<area href=\"m.htm\"><iframe src=\"f.htm\"></iframe><frame src=\"t.htm\">",
       "ref:   m.htm line#<1>\nref:   f.htm line#<1>\nref:   t.htm line#<1>\n"},
      {"<embed src=\"e.swf\"><audio src=\"a.ogg\"></audio><video src=\"v.webm\" poster=\"v.jpg\">",
       "ref:   e.swf line#<1>\nref:   a.ogg line#<1>\nref:   v.webm line#<1>\nimage: v.jpg line#<1>\n"},
      {"<source src=\"s.mp4\"><track src=\"t.vtt\"><object data=\"o.svg\"></object>",
       "ref:   s.mp4 line#<1>\nref:   t.vtt line#<1>\nref:   o.svg line#<1>\n"},
      {"<form action=\"f.cgi\"><input type=image src=\"go.png\">",
       "ref:   f.cgi line#<1>\nimage: go.png line#<1>\n"},
      {"<blockquote cite=\"b.html\"><q cite=\"q.html\"><del cite=\"d.html\"><ins cite=\"i.html\">",
       "ref:   b.html line#<1>\nref:   q.html line#<1>\nref:   d.html line#<1>\nref:   i.html line#<1>\n"},
      {"<body background=\"bg.jpg\">", "image: bg.jpg line#<1>\n"},
      {"<table background=t.gif><THEAD background=h.gif><tr background=r.gif><th background=c.gif>"
       "<td background=d.gif><tbody background=b.gif><tfoot background=f.gif><p background=p.gif>",
       "image: t.gif line#<1>\nimage: h.gif line#<1>\nimage: r.gif line#<1>\nimage: c.gif line#<1>\n"
       "image: d.gif line#<1>\nimage: b.gif line#<1>\nimage: f.gif line#<1>\n"},
      // Attributes of other tags make nothing.
      {"<div href=\"x\" src=\"y\"><p cite=\"c\"><img href=\"h\" action=\"a\">", ""},
      // srcset: each candidate, its descriptors passed over.
      {"<img srcset=\"a.png 1x, b.png 2x,c.png\">",
       "image: a.png line#<1>\nimage: b.png line#<1>\nimage: c.png line#<1>\n"},
      {"<picture><source srcset=\"w.png 100w,x.png\"></picture>",
       "image: w.png line#<1>\nimage: x.png line#<1>\n"},
      // url() in a style attribute and in a <style> block.
      {"<div style=\"x: url(&quot;q.gif&quot;) url( 'r.gif' ) url(\n s.gif\n)\">",
       "image: q.gif line#<1>\nimage: r.gif line#<1>\nimage: s.gif line#<1>\n"},
      {"<div style=\"background: url('bg.png'); cursor: URL(c.cur)\">",
       "image: bg.png line#<1>\nimage: c.cur line#<1>\n"},
      {"<style>\np { background: url(\"s.png\") }\n</STYLE>\n<a href=\"after.html\">",
       "image: s.png line#<2>\nref:   after.html line#<4>\n"},
      // <base href> goes right after the file record.
      {"<a href=\"x.html\"><base href=\"sub/\"><base href=\"other/\">",
       "base:  sub/ line#<1>\nref:   x.html line#<1>\n"},
      // Comments, declarations and scripts hold no tags.
      {"<!-- <a href=\"c1.html\"> --><!DOCTYPE html><a href=\"y.html\">", "ref:   y.html line#<1>\n"},
      {"<!-- > <a href=\"c2.html\"> --!> <!--> <a href=\"z.html\">", "ref:   z.html line#<1>\n"},
      {"<script>document.write('<a href=\"s.html\">')</script ><a href=\"t.html\">",
       "ref:   t.html line#<1>\n"},
      {"<?xml version=\"1.0\"?><a href=\"x.html\"></a><a href=\"y.html\">",
       "ref:   x.html line#<1>\nref:   y.html line#<1>\n"},
      // '<' that opens no tag is text.
      {"a < b <3 <= <a href=\"x.html\">", "ref:   x.html line#<1>\n"},
      // An attribute without a value, or with '=' and nothing, records nothing
      // or an empty value.
      {"<a href><a href=><a href=\"\">", "ref:    line#<1>\nref:    line#<1>\n"},
      // A tag that the end of the page cuts off is no tag.
      {"<a href=\"x.htm\"> <a href=\"y.htm\"", "ref:   x.htm line#<1>\n"},
      {"<a href=\"x.htm", ""},
      // The line a value begins on.
      {"\n<a\nhref=\"x\"\n>", "ref:   x line#<3>\n"},
      {"<p>\r\n<a href=\"x\">\r\n", "ref:   x line#<2>\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(links_of(c.html, site_scan_rules), c.links) << c.html;
}

TEST(Extraction, SiteRulesKeepTheCaseOfFileRecords) {
  EXPECT_EQ(links_of("<a href=\"x\">", site_scan_rules, "FAQ.Html"), "ref:   x line#<1>\n");
  EXPECT_EQ(links_of("<a href=\"x\">", ScanRules{}, "FAQ.Html"), "ref:   x line#<1>\n");
}

TEST(Extraction, LineNumbersRestartForEveryFile) {
  EXPECT_EQ(links_of("\n\n<a href=\"a\">"), "ref:   a line#<3>\n");
  EXPECT_EQ(links_of("<a href=\"b\">"), "ref:   b line#<1>\n");
}

}  // namespace
