#include "common/testsupport/platform_expect.h"
#include "linkcheck/extraction.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/testsupport/run_program.h"

namespace {

// What scanning one file with this content writes.
std::string scan_of(const std::string& path, const std::string& html, const ScanRules& rules) {
  kittest::write_file(path, html);
  kittest::WrittenBytes reference;
  scan_file(path.c_str(), reference.stream(), rules);
  return reference.finish();
}

// The link lines that scanning one file with this content writes (its file
// record left out).
std::string links_of(const std::string& html, const ScanRules& rules = {},
                     const std::string& name = "page.htm") {
  kittest::TempDir dir;
  std::string path = (dir / name).string();
  std::string written = scan_of(path, html, rules);
  // The file record holds the path with its ASCII letters lower-cased,
  // under the site rules as it is.
  std::string recorded = path;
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
      // Only id = "value": not a longer attribute name, a value or text.
      {"<div data-id=\"d\" xml:id=\"x\" title=\"id\" id=x id='y'>", ""},
      {"id=\"text\" <p>", ""},
      {"<!-- > <div id=\"c\"> -->", "mark:  c line#<1>\n"},
      {"<div\nid=\"late\"\n>", "mark:  late line#<2>\n"},
      {"<input name=\"q\"><meta name=\"viewport\">", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(links_of(c.html, site_scan_rules), c.links) << c.html;
  // Without the site rules an id is no record, as before.
  EXPECT_EQ(links_of("<h2 id=\"intro\"><img id=\"p\" src=\"a.gif\">"), "image: a.gif line#<1>\n");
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
