// The files tocmaker writes, byte for byte: the index, both frames styles
// and the anchor check's report.
#include "common/testsupport/platform_expect.h"
#include "indexer/tests/tocmaker_fixture.h"

namespace {

using kittest::console_text;

// Has one anchor in each of three heading levels and one in a plain paragraph, which the tests
// below take in with "-a". The capital H1 among small tags and the underscores in the names are
// there to be handled too.
const char* sample_help =
    "<html><body>\n"
    "<H1><a name=\"Intro\"></a>Intro</H1>\n"
    "<h2><a name=\"Getting_started\"></a>Getting started</h2>\n"
    "<h3><a name=\"First_steps\"></a>First steps</h3>\n"
    "<p><a name=\"Note\"></a>note</p>\n"
    "</body></html>\n";

// Each level adds two blanks: none for h1, two for h2, four for h3, and six for the anchor outside
// the headings.
TEST_F(TocmakerTest, IndexFileBytes) {
  write("h.htm", sample_help);
  auto r = run({"h.htm", "h.idx", "-a"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(read("h.idx"), std::string(";h.idx, created by tocmaker ") + fixed_stamp +
                               " from h.htm\r\n"
                               "Intro\r\n"
                               "  Getting started\r\n"
                               "    First steps\r\n"
                               "      Note\r\n");
  // A help file without anchors still gives an index with its header line.
  write("empty.htm", "<html>no anchors</html>");
  ASSERT_EQ(run({"empty.htm", "e.idx"}).status, 0);
  EXPECT_EQ(read("e.idx"), std::string(";e.idx, created by tocmaker ") + fixed_stamp + " from empty.htm\r\n");
}

// These pieces have the title "Help", 35 percent, the root "vask" and the help file h.htm built
// in, so a test that compares against them must use that file name and leave -t, -p and the root
// alone. The list of links goes between head and tail.
const char* frame_head =
    "<html>\r\n<head>\r\n<title>Help</title>\r\n</head>\r\n<frameset cols=\"35%,*\">\r\n"
    "  <frame src=\"vaskidx.htm\"> <frame src=\"h.htm\" name=\"help\">\r\n  <noframe>\r\n"
    "    (Your browser doesn't support frames for some reason; this is the\r\n"
    "    no-frames version of the help index)<br>\r\n";
const char* frame_tail = "  </noframe>\r\n</frameset>\r\n</html>\r\n";
// The base target is the name that frame_head gives the second frame, so a link clicked in the
// index page opens in the help frame.
const char* index_head =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
    "  <title>Help</title>\r\n  <base target=\"help\">\r\n</head>\r\n<body>\r\n";
const char* index_tail = "</body>\r\n</html>\r\n";

// Each level adds 0.5em: h2 has 0.5, h3 has 1.0 and the anchor outside the headings 1.5, while h1
// gets no div. The link keeps the underscore of the anchor, since it must match the help file, and
// the visible text has a blank instead.
TEST_F(TocmakerTest, FramesDefaultStyle) {
  write("h.htm", sample_help);
  ASSERT_EQ(run({"h.htm", "h.idx", "-h", "-a"}).status, 0);
  std::string lines =
      "<a href=\"h.htm#Intro\">Intro</a><br>\r\n"
      "<div style=\"margin-left: 0.5em\"><a href=\"h.htm#Getting_started\">Getting started</a><br></div>\r\n"
      "<div style=\"margin-left: 1.0em\"><a href=\"h.htm#First_steps\">First steps</a><br></div>\r\n"
      "<div style=\"margin-left: 1.5em\"><a href=\"h.htm#Note\">Note</a><br></div>\r\n";
  EXPECT_EQ(read("vaskfrm.htm"), frame_head + lines + frame_tail);
  EXPECT_EQ(read("vaskidx.htm"), index_head + lines + index_tail);

  // In this style "-i-" flattens both pages, unlike the old style tested further down. The second
  // run also has to replace the pages and the index of the first.
  ASSERT_EQ(run({"h.htm", "h.idx", "-h", "-a", "-i-"}).status, 0);
  std::string flat =
      "<a href=\"h.htm#Intro\">Intro</a><br>\r\n"
      "<a href=\"h.htm#Getting_started\">Getting started</a><br>\r\n"
      "<a href=\"h.htm#First_steps\">First steps</a><br>\r\n"
      "<a href=\"h.htm#Note\">Note</a><br>\r\n";
  EXPECT_EQ(read("vaskidx.htm"), index_head + flat + index_tail);
  EXPECT_EQ(read("vaskfrm.htm"), frame_head + flat + frame_tail);
}

// A topic can come from the id of the heading itself, from the id of an anchor or from its name.
// The check compares names after underscores have become blanks: "Intro_Topic" matches the line
// "Intro Topic=1", and "Sub" is reported because no line lists it.
TEST_F(TocmakerTest, IdTopicsInTheFramesVersionAndTheAnchorCheck) {
  write(
      "h.htm",
      "<h1 id=\"Intro_Topic\">Intro</h1>\n<h2><a id=\"Sub\"></a>Sub</h2>\n<h2><a name=\"Named\"></a></h2>\n");
  write("check.num", "Intro Topic=1\nNamed=2\n");
  auto r = run({"h.htm", "h.idx", "-h", "-ncheck.num"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kittest::console_text("\"Sub\" not found in \"check.num\"\n"));
  EXPECT_EQ(index_entries(), (std::vector<std::string>{"Intro Topic", "  Sub", "  Named"}));
  std::string lines =
      "<a href=\"h.htm#Intro_Topic\">Intro Topic</a><br>\r\n"
      "<div style=\"margin-left: 0.5em\"><a href=\"h.htm#Sub\">Sub</a><br></div>\r\n"
      "<div style=\"margin-left: 0.5em\"><a href=\"h.htm#Named\">Named</a><br></div>\r\n";
  EXPECT_EQ(read("vaskfrm.htm"), frame_head + lines + frame_tail);
  EXPECT_EQ(read("vaskidx.htm"), index_head + lines + index_tail);
}

// The old style indents with two "&nbsp;" for each level, up to six for the anchor outside the
// headings, and has no div.
TEST_F(TocmakerTest, FramesOldStyle) {
  write("h.htm", sample_help);
  std::string indented =
      "<a href=\"h.htm#Intro\">Intro</a><br>\r\n"
      "&nbsp;&nbsp;<a href=\"h.htm#Getting_started\">Getting started</a><br>\r\n"
      "&nbsp;&nbsp;&nbsp;&nbsp;<a href=\"h.htm#First_steps\">First steps</a><br>\r\n"
      "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<a href=\"h.htm#Note\">Note</a><br>\r\n";
  std::string flat =
      "<a href=\"h.htm#Intro\">Intro</a><br>\r\n"
      "<a href=\"h.htm#Getting_started\">Getting started</a><br>\r\n"
      "<a href=\"h.htm#First_steps\">First steps</a><br>\r\n"
      "<a href=\"h.htm#Note\">Note</a><br>\r\n";
  ASSERT_EQ(run({"h.htm", "h.idx", "-h", "-a", "-o"}).status, 0);
  EXPECT_EQ(read("vaskidx.htm"), index_head + indented + index_tail);
  EXPECT_EQ(read("vaskfrm.htm"), frame_head + indented + frame_tail);
  // With -i- only the index page is flat; the no-frames list stays indented.
  ASSERT_EQ(run({"h.htm", "h.idx", "-h", "-a", "-o", "-i-"}).status, 0);
  EXPECT_EQ(read("vaskidx.htm"), index_head + flat + index_tail);
  EXPECT_EQ(read("vaskfrm.htm"), frame_head + indented + frame_tail);
}

// Without entries the head and tail meet directly, so no empty line or placeholder may stand
// between them.
TEST_F(TocmakerTest, FramesWithoutEntriesHaveEmptyLists) {
  write("h.htm", "<html>nothing here</html>");
  ASSERT_EQ(run({"h.htm", "h.idx", "-h"}).status, 0);
  EXPECT_EQ(read("vaskfrm.htm"), std::string(frame_head) + frame_tail);
  EXPECT_EQ(read("vaskidx.htm"), std::string(index_head) + index_tail);
}

TEST_F(TocmakerTest, AnchorCheckReportsWhatTheListLacks) {
  // Eight anchors give the seven entries counted at the end: "_x" is left out, as names beginning
  // with "_" are unless "-d-" is given. "Gone" appears twice and is reported twice.
  write("h.htm",
        "<h1><a name=\"Intro\"></a><a name=\"Getting_started\"></a><a name=\"Gone\"></a>"
        "<a name=\"Gone\"></a><a name=\"Spaced\"></a><a name=\"\"></a><a name=\"_x\"></a>"
        "<a name=\"Long_" +
            std::string(180, 'n') + "\"></a></h1>");
  // Names in this file are taken as they stand. "getting started" differs in case,
  // "Getting_started" keeps its underscore and " Spaced" its leading blank, so none of them
  // matches a topic. The line "=6" lists the empty name, which is why the anchor with the empty
  // name isn't reported.
  write("c.num",
        ";Intro=1\r\n"
        "Intro=2\r\n"
        "getting started=3\r\n"
        "Getting_started=4\r\n"
        " Spaced=5\r\n"
        "no equals sign\r\n"
        "=6\r\n"
            // A line over 199 characters is read in pieces; the second piece
            // lists "Long ..." on its own.
            + std::string(199, 'p') + "Long " + std::string(180, 'n') + "=7\r\n");
  auto r = run({"h.htm", "h.idx", "-nc.num"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, console_text("\"Getting started\" not found in \"c.num\"\n"
                                "\"Gone\" not found in \"c.num\"\n"
                                "\"Gone\" not found in \"c.num\"\n"
                                "\"Spaced\" not found in \"c.num\"\n"));
  // The check changes nothing in the index.
  EXPECT_EQ(index_entries().size(), 7u);
}

// The line "a=b=1" is cut at its first '=' and lists "a", so the topic "a=b" is not found. The
// line "A" has no '=' and lists nothing, and the "a" from the first line doesn't stand in for "A".
TEST_F(TocmakerTest, AnchorCheckSeesOnlyTheFirstEqualsAndCountsCase) {
  write("h.htm", "<h1><a name=\"a=b\"></a><a name=\"A\"></a></h1>");
  write("c.num", "a=b=1\nA\n");
  auto r = run({"h.htm", "h.idx", "-nc.num"});
  EXPECT_EQ(r.out, console_text("\"a=b\" not found in \"c.num\"\n\"A\" not found in \"c.num\"\n"));
}

}  // namespace
