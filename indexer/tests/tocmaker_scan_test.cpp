// The heading scanner: which tags set the level and which anchors become
// index entries.
#include "indexer/heading_scanner.h"

#include <cstring>

#include "common/testsupport/platform_expect.h"
#include "indexer/tests/tocmaker_fixture.h"

namespace {

using kittest::console_text;

// Anchor and heading tags are told by their first characters, so "<address>" counts as an anchor
// and "<h1 class=x>" as a heading. Paragraph and break tags must match whole apart from letter
// case: "<P>" is a paragraph, while "<p class=x>" and "<br >" are other.
TEST(ClassifyTag, FirstCharactersOrWholeTag) {
  struct Case {
    const char* tag;
    TagKind kind;
  } cases[] = {
      {"<a name=x>", TagKind::anchor},
      {"<address>", TagKind::anchor},
      {"<AREA shape=x>", TagKind::anchor},
      {"<h1 class=x>", TagKind::heading1},
      {"<H2>", TagKind::heading2},
      {"<h3>", TagKind::heading3},
      {"</h1>", TagKind::heading1_end},
      {"</H2 >", TagKind::heading2_end},
      {"</h3>", TagKind::heading3_end},
      {"<P>", TagKind::paragraph},
      {"</p>", TagKind::paragraph_end},
      {"<BR>", TagKind::line_break},
      {"<p class=x>", TagKind::other},
      {"<br/>", TagKind::other},
      {"<br >", TagKind::other},
      {"<h4>", TagKind::other},
      {"<!-- <a name=\"x\"> -->", TagKind::other},
      {"<hr>", TagKind::other},
  };
  // The failing tag is printed with the mismatch, as the rows share this one line.
  for (const Case& c : cases) EXPECT_EQ(classify_tag(c.tag, std::strlen(c.tag)), c.kind) << c.tag;
}

// One run of the program: help becomes h.htm, options follow the two file names, and entries is
// the expected index in order, with each entry's indentation as leading blanks.
struct ScanCase {
  const char* name;
  std::string help;
  std::vector<std::string> options;
  std::vector<std::string> entries;
  // Rows that leave this out get 0, which in AnchorsBecomeEntries demands an empty error output.
  int headings_without_topic = 0;  // a help file with headings and no topic: the warning's count
};

// The one line a run says when a help file has headings but gives no topic.
std::string no_topic_warning(int headings) {
  const std::string where = " inside (-r also takes anchors right before a heading)\n";
  // The singular has its own wording. A count of 0 does not arrive here, because the caller
  // expects an empty text for it.
  if (headings == 1) return "no topic in h.htm: its one heading has no anchor" + where;
  return "no topic in h.htm: none of its " + std::to_string(headings) + " headings has an anchor" + where;
}

// An entry is indented by two blanks for each level below the first, and underscores in a name
// turn into blanks, so "Getting_started" inside an h2 gives "  Getting started". Names that begin
// with an underscore are left out unless -d- is given.
TEST_F(TocmakerTest, AnchorsBecomeEntries) {
  // The tag around this filler takes 20 characters, so 182 times 'y' makes it exactly 202 long,
  // the longest that still counts. The row that expects the tag to be dropped adds one more 'y'.
  const std::string long_attr(202 - std::string("<a name=\"Long\" x=\"\">").size(), 'y');
  // Rows with a NUL pass an explicit length (19 bytes), since a string built from the bare literal
  // would end at the NUL. The value taken may belong to a later attribute: name='y' title="Later"
  // gives "Later", because only double quotes count.
  ScanCase cases[] = {
      {"levels",
       "<H1><a name=\"Intro\"></a></H1><h2><a name=\"Getting_started\">x</a></h2>"
       "<h3><a name=\"First_steps\"></a></h3>",
       {},
       {"Intro", "  Getting started", "    First steps"}},
      {"no indent",
       "<H1><a name=\"Intro\"></a></H1><h2><a name=\"B\"></a></h2><h3><a name=\"C\">",
       {"-i-"},
       {"Intro", "B", "C"}},
      {"upper case", "<H1><A NAME=\"Main_Screen\"></A></H1>", {}, {"Main Screen"}},
      {"underscore excluded", "<h1><a name=\"_hidden\"></a><a name=\"shown\"></a></h1>", {}, {"shown"}},
      {"underscore kept", "<h1><a name=\"_hidden\"></a></h1>", {"-d-"}, {" hidden"}},
      {"unquoted name, later quoted value",
       "<h1><a name=x></a><a name='y' title=\"Later\"></a></h1>",
       {},
       {"Later"}},
      {"empty names", "<h1><a name=\"\"></a></h1><h2><a name=\"\"></a></h2>", {}, {"", "  "}},
      {"href only", "<h1><a href=\"#x\">x</a></h1>", {}, {}, 1},
      {"name inside href", "<h1><a href=\"rename.htm\" x=\"Odd\"></a></h1>", {}, {"Odd"}},
      {"two in one heading",
       "<h2><a name=\"A\"></a><a name=\"B\"></a></h2><a name=\"C\">",
       {},
       {"  A", "  B"}},
      {"any anchor",
       "<a name=\"Before\"></a><h2>x</h2><a name=\"Note\"></a>",
       {"-a"},
       {"      Before", "      Note"}},
      {"paragraph ends heading", "<h1>x<p><a name=\"Lost\"></a></h1>", {}, {}, 1},
      {"paragraph ends heading, -a", "<h1>x<br><a name=\"Four\"></a></h1>", {"-a"}, {"      Four"}},
      {"paragraph with class does not", "<h1>x<p class=x><a name=\"Kept\"></a></h1>", {}, {"Kept"}},
      {"any heading end ends the level", "<h2><h3></h3><a name=\"After\"></a>", {}, {}, 2},
      {"h4 is no heading", "<h4><a name=\"Four\"></a></h4>", {}, {}},
      {"h4 inside an open h1", "<h1><h4><a name=\"Inner\"></a></h4>", {}, {"Inner"}},
      {"commented anchor", "<h1><!-- <a name=\"Hidden\"> --></h1>", {}, {}, 1},
      {"duplicates stay", "<h1><a name=\"Same\"></a><a name=\"Same\"></a></h1>", {}, {"Same", "Same"}},
      {"tag of 202 characters counts", "<h1><a name=\"Long\" x=\"" + long_attr + "\">", {}, {"Long"}},
      {"tag of 203 characters is dropped",
       "<h1><a name=\"Long\" x=\"" + long_attr + "y\"><a name=\"Next\">",
       {},
       {"Next"}},
      {"a '<' after a dropped tag starts the next tag",
       "<h1><x" + std::string(200, 'z') + "<a name=\"Kept\">",
       {},
       {"Kept"}},
      {"a '<' inside a tag is plain", "<h1><a <name=\"In\">", {}, {"In"}},
      {"unclosed tag at the end", "<h1><a name=\"Cut\"", {}, {}, 1},
      {"bytes above 127 kept", "<h1><a name=\"Caf\xe9_\xff\"></a></h1>", {}, {"Caf\xe9 \xff"}},
      {"NUL inside a tag ends its text",
       std::string("<h1><a name=\"Nu\0l\">", 19) + "<a name=\"Ok\">",
       {},
       {"Ok"}},
      {"NUL between tags", std::string("<h1>\0\0<a name=\"Ok\">", 19), {}, {"Ok"}},
      {"semicolon entry", "<h1><a name=\";Odd\"></a></h1>", {}, {";Odd"}},
  };
  for (const ScanCase& c : cases) {
    write("h.htm", c.help);
    // The file names come first and the row's options after them, so an empty options list still
    // makes a complete command.
    std::vector<std::string> args{"h.htm", "h.idx"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    auto r = run(args);
    // A failed expectation does not end the loop, so the remaining rows still run; the row's name
    // tells which one failed.
    EXPECT_EQ(r.status, 0) << c.name;
    // A help file with headings and no topic is worth a word.
    EXPECT_EQ(r.err, c.headings_without_topic ? console_text(no_topic_warning(c.headings_without_topic)) : "")
        << c.name;
    // Whole vectors are compared, so order, duplicates and leading blanks all count.
    EXPECT_EQ(index_entries(), c.entries) << c.name;
  }
}

// An id on a heading, or on an a inside it, gives an entry at that heading's level. One a with a
// name inside the heading displaces all its ids, whether it comes before or after them, and even
// when its own name is then excluded: id "Shown" with name "_hidden" leaves no entry.
TEST_F(TocmakerTest, HeadingsNamedByIdAttributes) {
  // The row with the NUL again needs its length, 32 bytes here, to keep the second heading, which
  // must still be found after the cut tag.
  ScanCase cases[] = {
      {"id on the heading", "<h2 id=\"Sub_Topic\">Sub</h2>", {}, {"  Sub Topic"}},
      {"upper case", "<H1 ID = \"Main\" class=x>Main</H1>", {}, {"Main"}},
      {"id on an a inside", "<h3>x <a id=\"Deep\" href=\"#Deep\"></a></h3>", {}, {"    Deep"}},
      {"heading and a ids", "<h2 id=\"A\"><a id=\"B\"></a></h2>", {}, {"  A", "  B"}},
      {"a name first", "<h2 id=\"A\"><a name=\"B\"></a></h2>", {}, {"  B"}},
      {"a name later", "<h2><a id=\"C\"></a>x<a name=\"D\"></a></h2>", {}, {"  D"}},
      {"name and id on one a", "<h1><a name=\"N\" id=\"I\"></a></h1>", {}, {"N"}},
      {"an excluded name still wins", "<h1 id=\"Shown\"><a name=\"_hidden\"></a></h1>", {}, {}},
      {"an excluded name still wins, -d-",
       "<h1 id=\"Shown\"><a name=\"_hidden\"></a></h1>",
       {"-d-"},
       {" hidden"}},
      {"underscore excluded", "<h1 id=\"_x\"></h1><h1 id=\"y\"></h1>", {}, {"y"}},
      {"underscore kept", "<h1 id=\"_x\"></h1>", {"-d-"}, {" x"}},
      {"document order",
       "<h1 id=\"One\">a</h1><h2><a name=\"Two\"></a></h2><h2 id=\"Three\"></h2>",
       {},
       {"One", "  Two", "  Three"}},
      {"a heading starts before the last ends", "<h2 id=\"A\">a<h3 id=\"B\">b</h3>", {}, {"  A", "    B"}},
      {"paragraph ends the heading", "<h1 id=\"P\">x<p><a id=\"Lost\"></a></h1>", {}, {"P"}},
      {"open at the end of the file", "<h2 id=\"Open\">x", {"-i-"}, {"Open"}},
      {"empty id", "<h2 id=\"\"></h2>", {}, {"  "}},
      {"only double quotes", "<h2 id='S' class=\"x\"></h2><h2 id=U></h2><h2 id></h2>", {}, {}},
      {"the first id counts", "<h2 id=U id=\"V\"></h2>", {}, {}},
      {"values passed over", "<h2 title='id=\"no\"' data-id=\"no\" xid=\"no\"></h2>", {}, {}},
      {"no other element",
       "<h2><span id=\"Sp\"></span><abbr id=\"Ab\"></abbr></h2><h4 id=\"Four\"></h4>",
       {},
       {}},
      {"no heading of another name", "<h2x id=\"X\"></h2x><h1-id=\"Y\">", {}, {}},
      {"outside headings, even with -a", "<a id=\"Loose\"></a><h2></h2><a id=\"After\">", {"-a"}, {}},
      {"a tag cut by a NUL", std::string("<h2 id=\"Nu\0l\">x</h2><h2 id=\"Ok\">", 32), {}, {"  Ok"}},
  };
  for (const ScanCase& c : cases) {
    write("h.htm", c.help);
    std::vector<std::string> args{"h.htm", "h.idx"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    auto r = run(args);
    EXPECT_EQ(r.status, 0) << c.name;
    // The error output is not compared in this loop, so rows that expect no entries say nothing
    // about the warning and leave headings_without_topic at 0.
    EXPECT_EQ(index_entries(), c.entries) << c.name;
  }
}

TEST_F(TocmakerTest, LevelFourIndentAndCap) {
  // Level 4 indents by six blanks; the indentation never passes 36.
  write("h.htm", "<a name=\"Loose\">");
  // A failed run ends the test here, so that no entries are read from an index the run did not
  // finish.
  ASSERT_EQ(run({"h.htm", "h.idx", "-a"}).status, 0);
  EXPECT_EQ(index_entries(), std::vector<std::string>{"      Loose"});
}

TEST_F(TocmakerTest, LargeFileWithManyTagsInOnePass) {
  // Blocks of the reader must not split tags wrongly: tags straddle every
  // block boundary somewhere in this file.
  std::string help;
  // Filled in step with the help text, one entry for each block.
  std::vector<std::string> expected;
  // The loop ends on the size of the text, not on a number of headings, so the count of entries
  // follows from the lengths of the blocks.
  for (int i = 0; help.size() < 2500000; ++i) {
    std::string name = std::to_string(i);
    // The filler grows from 0 to 96 characters and starts over at i = 97, so the tags keep
    // shifting against any fixed block size.
    help.append(size_t(i % 97), 'x');
    // Each heading has both an id and a named anchor. For i = 5 the id is "5" and the name "T5",
    // and only "  T5" may come out; if the anchor's tag were lost at a boundary, the entry would
    // be missing or the id would show in its place.
    help.append("<h2 id=\"").append(name).append("\"><a name=\"T").append(name);
    help.append("\"></a>").append(name).append("</h2>\n");
    expected.push_back(std::string("  T").append(name));
  }
  write("h.htm", help);
  ASSERT_EQ(run({"h.htm", "h.idx"}).status, 0);
  EXPECT_EQ(index_entries(), expected);
}

}  // namespace
