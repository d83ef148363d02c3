// Readable topic names (-r): the headings of pages as pandoc, texinfo,
// man2html and AsciiDoc write them become topics named by their text, each
// with the anchor it goes to kept on a ";#" line where the text does not
// lead back to it; a help file written the way the kit's manual asks gives
// the same bytes as without -r.
#include <string>
#include <vector>

#include "common/testsupport/platform_expect.h"
#include "indexer/tests/tocmaker_fixture.h"

namespace {

using kittest::console_text;

// One row of a table: a help file and the exact index lines it must give. An empty list of entries
// means that no topic may come out. The options are those added to -r, and most rows leave them at
// the default.
struct ReadableCase {
  const char* name;
  std::string help;
  // Blanks at the front belong to the expected line: none for h1, two for h2, four for h3. The
  // ";#" line with an anchor stands directly before its topic and is not indented.
  std::vector<std::string> entries;  // the index lines after the header
  std::vector<std::string> options = {};
};

class ReadableNamesTest : public TocmakerTest {
 protected:
  // Each row writes over h.htm and h.idx of the row before, so rows must run one after another.
  // The checks are EXPECT, not ASSERT: a row that fails is reported by its name and the rest still
  // run.
  void check(const std::vector<ReadableCase>& cases) {
    for (const ReadableCase& c : cases) {
      write("h.htm", c.help);
      std::vector<std::string> args{"h.htm", "h.idx", "-r"};
      args.insert(args.end(), c.options.begin(), c.options.end());
      const kittest::RunResult r = run(args);
      EXPECT_EQ(r.status, 0) << c.name;
      // The whole list is compared, so a topic too many or a wrong order fails as well as a
      // missing one.
      EXPECT_EQ(index_entries(), c.entries) << c.name;
    }
  }
};

// Pages as the tools write them, cut to a few headings.
TEST_F(ReadableNamesTest, PagesOfTheUsualTools) {
  // Most rows keep a ";#" line because the text differs from the anchor, if only in case:
  // "Introduction" leads back to Introduction, not to introduction. In the Latin-1 row Einführung
  // is the same in anchor and text once both are UTF-8, so it needs none. The texinfo row takes
  // the span Introduction-1, which is nearer than the div around it. BASH in the man2html row has
  // no anchor and gives no topic.
  check({
      {"pandoc -s",
       "<meta charset=\"utf-8\" />\n<header id=\"title-block-header\">\n<h1 class=\"title\">Kritzel</h1>\n"
       "</header>\n<h1 id=\"introduction\">Introduction</h1>\n<p>Text.</p>\n"
       "<h2 id=\"getting-started\">Getting Started</h2>\n<h2 id=\"\xc3\xbc"
       "ber-kritzel\">\xc3\x9c"
       "ber Kritzel</h2>\n"
       "<h3 id=\"code-samples-scripts\">Code <code>samples</code> "
       "&amp;\n\xe2\x80\x9cscripts\xe2\x80\x9d</h3>\n",
       {";#title-block-header", "Kritzel", ";#introduction", "Introduction", ";#getting-started",
        "  Getting Started",
        ";#\xc3\xbc"
        "ber-kritzel",
        "  \xc3\x9c"
        "ber Kritzel",
        ";#code-samples-scripts", "    Code samples & \xe2\x80\x9cscripts\xe2\x80\x9d"}},
      {"pandoc --section-divs",
       "<section id=\"introduction\" class=\"level1\">\n<h1>Introduction</h1>\n<p>Text.</p>\n"
       "<section id=\"getting-started\" class=\"level2\">\n<h2>Getting "
       "Started</h2>\n</section>\n</section>\n",
       {";#introduction", "Introduction", ";#getting-started", "  Getting Started"}},
      {"pandoc -t html4 --section-divs",
       "<div id=\"introduction\" class=\"section level1\">\n<h1>Introduction</h1>\n</div>\n",
       {";#introduction", "Introduction"}},
      {"texinfo",
       "<div class=\"chapter\" id=\"Introduction\">\n<div class=\"header\">\n<p>\nNext: <a "
       "href=\"#Definitions\" "
       "accesskey=\"n\" rel=\"next\">Definitions</a></p>\n</div>\n"
       "<span id=\"Introduction-1\"></span><h2 class=\"chapter\">1 Introduction</h2>\n"
       "<div class=\"appendixsec\" id=\"Implementation-Differences\">\n"
       "<h3 class=\"appendixsec\">B.1 Implementation Differences</h3>\n",
       {";#Introduction-1", "  1 Introduction", ";#Implementation-Differences",
        "    B.1 Implementation Differences"}},
      {"man2html",
       "<H1>BASH</H1>\nSection: User Commands  (1)<BR>\n<A NAME=\"lbAB\">&nbsp;</A>\n<H2>NAME</H2>\n\nbash - "
       "GNU\n"
       "<A NAME=\"lbAC\">&nbsp;</A>\n<H2>SYNOPSIS</H2>\n",
       {";#lbAB", "  NAME", ";#lbAC", "  SYNOPSIS"}},
      {"AsciiDoc",
       "<div id=\"header\">\n<h1>\ngit(1) Manual Page\n</h1>\n<h2>NAME</h2>\n<div class=\"sect1\">\n"
       "<h2 id=\"_synopsis\">SYNOPSIS</h2>\n<h3 id=\"_main_porcelain_commands\">Main porcelain "
       "commands</h3>\n",
       {";#header", "git(1) Manual Page", ";#_synopsis", "  SYNOPSIS", ";#_main_porcelain_commands",
        "    Main porcelain commands"}},
      // A page in Latin-1: the index is UTF-8 all the same.
      {"Latin-1",
       "<h1><a name=\"Einf\xfchrung\"></a>Einf\xfchrung</h1>\n<h2 id=\"caf&eacute;\">Caf\xe9 &amp; "
       "Bar</h2>\n",
       {"Einf\xc3\xbchrung", ";#caf\xc3\xa9", "  Caf\xc3\xa9 & Bar"}},
  });
}

TEST_F(ReadableNamesTest, WhichAnchorNamesAHeading) {
  // The rows take away one anchor at a time to show the order of choice: a name inside, the
  // heading's own id, an a id inside, then the nearest before it. The last row turns on the
  // indent: text ";y" would read as a comment, so the anchor ";_x" is shown as "; x". At h1 that
  // line still begins with ';' and is dropped; at h2 two blanks come first, so it stays, and it
  // leads back to ";_x" without a ";#" line.
  check({
      {"text that leads back keeps no anchor line",
       "<h2><a name=\"Main_Screen\"></a>Main Screen</h2><h2 id=\"Q&amp;A\">Q&amp;A</h2>",
       {"  Main Screen", "  Q&A"}},
      {"an a name inside comes first",
       "<span id=\"before\"></span><h2 id=\"own\"><a id=\"a-id\"></a><a name=\"named\"></a>T</h2>",
       {";#named", "  T"}},
      {"then the heading's id",
       "<span id=\"before\"></span><h2 id=\"own\"><a id=\"a-id\"></a>T</h2>",
       {";#own", "  T"}},
      {"then an a id inside", "<span id=\"before\"></span><h2><a id=\"a-id\"></a>T</h2>", {";#a-id", "  T"}},
      {"the first of a kind", "<h2><a name=\"one\"></a><a name=\"two\"></a>T</h2>", {";#one", "  T"}},
      {"the nearest anchor before",
       "<section id=\"outer\"><a name=\"inner\"></a>\n<h2>T</h2>",
       {";#inner", "  T"}},
      {"an excluded name inside leaves the heading out", "<h2 id=\"own\"><a name=\"_hidden\"></a>T</h2>", {}},
      {"-d- keeps it", "<h2><a name=\"_hidden\"></a>T</h2>", {";#_hidden", "  T"}, {"-d-"}},
      {"an excluded name before is passed over",
       "<span id=\"s\"></span><a name=\"_x\"></a><h2>T</h2>",
       {";#s", "  T"}},
      {"ids beginning with an underscore count",
       "<h2 id=\"_x\">T</h2><span id=\"_y\"></span><h2>U</h2>",
       {";#_x", "  T", ";#_y", "  U"}},
      {"no anchor, no topic", "<h1>Title</h1><h2 id=\"x\">Sub</h2>", {";#x", "  Sub"}},
      {"an empty anchor is none", "<h2 id=\"\">T</h2><h2><a name=\"\"></a>U</h2>", {}},
      {"an anchor a line cannot hold is none",
       "<h2 id=\"a&#10;b\">T</h2><h2 id=\"c\">U</h2>",
       {";#c", "  U"}},
      {"a heading without text shows its anchor",
       "<h2 id=\"Empty_One\"><img src=\"x.png\"></h2>",
       {"  Empty One"}},
      {"a text that would read as a comment shows the anchor", "<h1 id=\"semi\">;x</h1>", {"semi"}},
      {"a topic that would still read as one is left out",
       "<h1 id=\";_x\">;y</h1><h2 id=\";_x\">;y</h2>",
       {"  ; x"}},
  });
}

TEST_F(ReadableNamesTest, WhatMayStandBetweenAnAnchorAndItsHeading) {
  // A heading that loses its anchor gives no topic, so the rows with an empty list are those where
  // something between the two breaks the tie. In the row with a heading's end, the id of One must
  // not pass on to Two. The runs of 10000 characters check that length alone, before the anchor or
  // after it, changes nothing.
  check({
      {"white space and no-break spaces",
       "<a name=\"a\"> \r\n&nbsp;&#160;\xc2\xa0</a>\n\t<h2>T</h2>",
       {";#a", "  T"}},
      {"comments and empty inline elements",
       "<span id=\"a\"></span><!-- x --><b></b><SPAN></SPAN><a href=\"#x\"></a><h2>T</h2>",
       {";#a", "  T"}},
      {"text", "<span id=\"a\"></span>x<h2>T</h2>", {}},
      {"a reference that is text", "<span id=\"a\"></span>&amp;<h2>T</h2>", {}},
      {"a paragraph", "<span id=\"a\"></span><p><h2>T</h2>", {}},
      {"a block without an id", "<span id=\"a\"></span><div class=\"x\"><h2>T</h2>", {}},
      {"a picture", "<span id=\"a\"></span><img src=\"x.png\"><h2>T</h2>", {}},
      {"a line break", "<span id=\"a\"></span><br/><h2>T</h2>", {}},
      {"a heading's end", "<h1 id=\"one\">One</h1><h2>Two</h2>", {";#one", "One"}},
      {"a long text before an anchor",
       std::string(10000, 'x') + "<span id=\"a\"></span><h2>T</h2>",
       {";#a", "  T"}},
      {"a long blank run after it",
       "<span id=\"a\"></span>" + std::string(10000, ' ') + "<h2>T</h2>",
       {";#a", "  T"}},
  });
}

TEST_F(ReadableNamesTest, AHeadingsTextAsAReaderSeesIt) {
  // The two spellings of a line break differ: <br/> and <br /> become a blank and the heading goes
  // on, while <br> ends it, so "Two" is lost from "One<br>Two". An outer heading keeps its own
  // text when another begins inside it, and both become topics. With -i- the h3 comes out without
  // its four blanks.
  check({
      {"tags dropped, references decoded, white space folded",
       "<h2 id=\"x\">\r\n  <em>Big</em>&nbsp;&amp;\r\n  <code>small</code>&#x21; </h2>",
       {";#x", "  Big & small!"}},
      {"a line break tag that ends no heading is a blank",
       "<h2 id=\"x\">One<br/>Two<br />Three</h2>",
       {";#x", "  One Two Three"}},
      {"a line break as the scanner reads it ends the heading",
       "<h2 id=\"x\">One<br>Two</h2>",
       {";#x", "  One"}},
      {"the link mark of a heading's own link",
       "<h2 id=\"x\">Title<a class=\"headerlink\" href=\"#x\" title=\"Permalink\">&para;</a></h2>",
       {";#x", "  Title"}},
      {"a tag too long for the scan",
       "<h2 id=\"x\">A <a href=\"" + std::string(400, 'u') + "\">link</a></h2>",
       {";#x", "  A link"}},
      {"a heading left open at the end", "<h2 id=\"x\">Open to the end", {";#x", "  Open to the end"}},
      {"a heading inside a heading",
       "<h2 id=\"x\">Outer<h3 id=\"y\">Inner</h3>",
       {";#x", "  Outer", ";#y", "    Inner"}},
      {"-i-", "<h3 id=\"x\">Flat</h3>", {";#x", "Flat"}, {"-i-"}},
  });
}

TEST_F(ReadableNamesTest, AnyAnchorKeepsItsFourthLevel) {
  // Loose anchors stand at the fourth level, three steps of two blanks, hence the six blanks. Of
  // two anchors before a heading only the nearer one, second, goes to it; first stays loose
  // although just a blank lies between them. Without a heading an id gives nothing, even with -a,
  // and neither does a name with a line end in it, written out or as a reference.
  check({
      {"a loose anchor", "<p>x<a name=\"Loose_One\"></a>y</p>", {"      Loose One"}, {"-a"}},
      {"one right before a heading names it",
       "<a name=\"first\"></a> <a name=\"second\"></a><h2>T</h2><a name=\"after&amp;\"></a>",
       {"      first", ";#second", "  T", "      after&"},
       {"-a"}},
      {"an id is no loose anchor", "<span id=\"loose\"></span>x", {}, {"-a"}},
      {"a loose anchor a line cannot hold",
       "<p><a name=\"a&#13;b\"></a><a name=\"c\r\nd\"></a>x</p>",
       {},
       {"-a"}},
  });
}

TEST_F(ReadableNamesTest, AVeryLongHeadingIsCut) {
  // A heading's text is kept up to 16384 bytes of its source; the line is
  // written whole.
  const std::string words(20000, 'w');
  // The second heading shows that the scan goes on properly after the cut: its topic must still
  // follow.
  write("h.htm", "<h2 id=\"x\">" + words + "</h2><h2 id=\"y\">Next</h2>");
  ASSERT_EQ(run({"h.htm", "h.idx", "-r"}).status, 0);
  // The two blanks of the indent come on top of the 16384 bytes.
  EXPECT_EQ(index_entries(),
            (std::vector<std::string>{";#x", "  " + std::string(16384, 'w'), ";#y", "  Next"}));
  // The cut falls before a character that would not fit whole.
  std::string umlauts;
  for (int i = 0; i < 9000; ++i) umlauts += "\xc3\xbc";
  std::string kept;
  // The x takes one byte and 8191 umlauts of two bytes take 16382, which makes 16383. One byte is
  // left of the 16384, and the next umlaut needs two, so it is dropped whole instead of being
  // split.
  for (int i = 0; i < 8191; ++i) kept += "\xc3\xbc";
  write("h.htm", "<h2 id=\"x\">x" + umlauts + "</h2>");
  ASSERT_EQ(run({"h.htm", "h.idx", "-r"}).status, 0);
  EXPECT_EQ(index_entries(), (std::vector<std::string>{";#x", "  x" + kept}));
}

// The help file the way the kit's manual asks for it, and its outputs
// without -r: with -r every byte is the same.
TEST_F(TocmakerTest, TheManualsWayGivesTheSameBytesWithReadableNames) {
  // Each heading's text leads back to its anchor: "Getting", a line end and "started" fold to
  // "Getting started", which gives Getting_started. So -r has no ";#" line to add. The anchor Note
  // stands in a paragraph and matters only to the option set with -a.
  write("h.htm",
        "<html><body>\r\n<H1><a name=\"Intro\"></a>Intro</H1>\r\n"
        "<h2><a name=\"Getting_started\"></a>Getting\r\nstarted</h2>\r\n"
        "<h3><a name=\"First_steps\"></a><em>First</em> steps</h3>\r\n"
        "<h3 id=\"Topics_Named_by_id\">Topics Named by id</h3>\r\n"
        "<p><a name=\"Note\"></a>note</p>\r\n</body></html>\r\n");
  // Only two of the topics are listed, so the runs with -n have names to report and the comparison
  // of their output means something.
  write("c.num", "Intro=1\r\nFirst steps=2\r\n");
  // Each set needs at least two options, since the message of the last check prints the second
  // one.
  const std::vector<std::vector<std::string>> option_sets = {{"-h", "-nc.num"},
                                                             {"-h", "-o", "-a", "-nc.num"},
                                                             {"-h", "-i-", "-tMy_Help"},
                                                             {"-h", "-o", "-i-", "-p50"}};
  const char* outputs[] = {"h.idx", "vaskfrm.htm", "vaskidx.htm"};
  for (const std::vector<std::string>& options : option_sets) {
    std::vector<std::string> args{"h.htm", "h.idx"};
    args.insert(args.end(), options.begin(), options.end());
    const kittest::RunResult before = run(args);
    std::vector<std::string> made;
    // The outputs are kept in memory because the run with -r writes to the same file names.
    for (const char* output : outputs) made.push_back(read(output));
    args.push_back("-r");
    const kittest::RunResult after = run(args);
    // The run without -r is the measure here, not a fixed status or text.
    EXPECT_EQ(after.status, before.status);
    EXPECT_EQ(after.out, before.out);
    EXPECT_EQ(after.err, before.err);
    for (size_t i = 0; i < made.size(); ++i)
      EXPECT_EQ(read(outputs[i]), made[i]) << outputs[i] << " " << options[1];
  }
}

TEST_F(TocmakerTest, ReadableNamesInTheFramesVersionAndTheAnchorCheck) {
  // The first two headings need their anchors kept, as neither text leads back to its id. The
  // third, Same Text, leads back to Same_Text and gets no ";#" line.
  write("h.htm",
        "<h1 id=\"intro\">Intro &amp; &lt;more&gt;</h1>\n<h2 id=\"\xc3\xbc"
        "ber\">\xc3\x9c"
        "ber \"it\"</h2>\n"
        "<h2><a name=\"Same_Text\"></a>Same Text</h2>\n");
  // A check file in Windows-1252 holds the topic texts as the viewer reads them.
  write("c.num",
        "Intro & <more>=1\r\n\xdc"
        "ber \"it\"=2\r\nOther=3\r\n");
  // The check goes one way: Same Text is a topic the file lacks and is reported, while Other is
  // listed without being a topic and is passed over in silence. The lone byte DC is not valid
  // UTF-8, so the file is read as Windows-1252, where it is Ü.
  const kittest::RunResult r = run({"h.htm", "h.idx", "-r", "-h", "-nc.num"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, console_text("\"Same Text\" not found in \"c.num\"\n"));
  EXPECT_EQ(index_entries(), (std::vector<std::string>{";#intro", "Intro & <more>",
                                                       ";#\xc3\xbc"
                                                       "ber",
                                                       "  \xc3\x9c"
                                                       "ber \"it\"",
                                                       "  Same Text"}));
  // The links go to the kept anchors; the pages are ASCII.
  const std::string lines =
      "<a href=\"h.htm#intro\">Intro &amp; &lt;more&gt;</a><br>\r\n"
      "<div style=\"margin-left: 0.5em\"><a href=\"h.htm#&#252;ber\">&#220;ber "
      "&quot;it&quot;</a><br></div>\r\n"
      "<div style=\"margin-left: 0.5em\"><a href=\"h.htm#Same_Text\">Same Text</a><br></div>\r\n";
  // Characters beyond ASCII become decimal references, in the link as in the text: ü is U+00FC, so
  // &#252;, and Ü is U+00DC, so &#220;. Matching from <body> to </body> also shows that the three
  // links are all there is.
  EXPECT_NE(read("vaskidx.htm").find("<body>\r\n" + lines + "</body>"), std::string::npos)
      << read("vaskidx.htm");
  // The frames page carries the same lines for browsers without frames, up to its closing tag.
  EXPECT_NE(read("vaskfrm.htm").find("<br>\r\n" + lines + "  </noframe>"), std::string::npos);
  // The same check file in UTF-8 lists the same topics.
  write("u.num",
        "Intro & <more>=1\r\n\xc3\x9c"
        "ber \"it\"=2\r\nSame Text=3\r\n");
  // This file lists Same Text too, so an empty report means that all three topics were found, Ü in
  // its two-byte form included.
  EXPECT_EQ(run({"h.htm", "h.idx", "-r", "-nu.num"}).out, "");
  // The old style links the kept anchors too.
  ASSERT_EQ(run({"h.htm", "h.idx", "-r", "-h", "-o"}).status, 0);
  // Here the indent is two no-break spaces in front of the link, where the other style puts a div
  // with a margin around it.
  EXPECT_NE(read("vaskidx.htm")
                .find("&nbsp;&nbsp;<a href=\"h.htm#&#252;ber\">&#220;ber &quot;it&quot;</a><br>\r\n"),
            std::string::npos);
}

// The warning needs at least one heading and no topic at all: in the first row One has no anchor,
// but Two makes a topic, so nothing is said. Only h1 to h3 count as headings, which is why the h4
// row is silent. Without -r the message adds the hint about anchors before a heading; with -r it
// says instead that those were looked for too. A single heading has its own wording.
TEST_F(TocmakerTest, AHelpFileWithHeadingsButNoTopicIsReported) {
  struct Case {
    std::string help;
    std::vector<std::string> options;
    std::string warning;
  } cases[] = {
      {"<h1>One</h1><h2 id=\"x\">Two</h2>", {"-r"}, ""},
      {"<h1>One</h1><span id=\"x\"></span><h2>Two</h2>",
       {},
       "no topic in h.htm: none of its 2 headings has an anchor inside (-r also takes anchors right before a "
       "heading)\n"},
      {"<h1>One</h1>",
       {"-r"},
       "no topic in h.htm: its one heading has no anchor inside or right before it\n"},
      {"<h1>One</h1><h3>Two</h3>",
       {"-r"},
       "no topic in h.htm: none of its 2 headings has an anchor inside or right before it\n"},
      // No headings, nothing to say.
      {"<p>text</p><h4 id=\"x\">Four</h4>", {"-r"}, ""},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    write("h.htm", c.help);
    std::vector<std::string> args{"h.htm", "h.idx"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const kittest::RunResult r = run(args);
    // A help file without topics is no failure: the status stays 0 and only the error stream tells
    // of it.
    EXPECT_EQ(r.status, 0) << c.help;
    EXPECT_EQ(r.err, console_text(c.warning)) << c.help;
  }
}

}  // namespace
