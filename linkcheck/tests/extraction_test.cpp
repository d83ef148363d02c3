#include "common/testsupport/platform_expect.h"
#include "linkcheck/extraction.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/testsupport/run_program.h"

namespace {

// The link lines that scanning one file with this content writes (its file
// record left out).
std::string links_of(const std::string& html) {
  kittest::TempDir dir;
  std::string path = (dir / "page.htm").string();
  kittest::write_file(path, html);
  kittest::WrittenBytes reference;
  scan_file(path.c_str(), reference.stream());
  const std::string written = reference.finish();
  // The file record holds the path with its ASCII letters lower-cased.
  std::string lowered = path;
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  std::string record = "---------------\nname:  " + lowered + "\n";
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
      {std::string("\x00\x01<a href=\"a\x00\x02" "b\">", 17), "ref:   ab line#<1>\n"},
      {"<a href=\"\xff\xfe\">", "ref:   \xff\xfe line#<1>\n"},
      {"<p>\r\n<a href=\"x\">\r\n", "ref:   x line#<2>\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(links_of(c.html), c.links) << c.html;
}

TEST(Extraction, LineNumbersRestartForEveryFile) {
  EXPECT_EQ(links_of("\n\n<a href=\"a\">"), "ref:   a line#<3>\n");
  EXPECT_EQ(links_of("<a href=\"b\">"), "ref:   b line#<1>\n");
}

}  // namespace
