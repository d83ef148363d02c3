// Golden tests: small pages with their exact expected bytes after a run of
// the real qzwrap in a fresh folder, one row per behaviour.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/testsupport/platform_expect.h"
#include "common/testsupport/run_program.h"

namespace {

using kittest::read_file;
using kittest::run_program;
using kittest::TempDir;
using kittest::write_file;

// One file of a case, carried from the table to disk and back: the test writes `input` under
// `name`, runs the program over it, then compares the bytes found there with `expected`. When
// `input` and `expected` are equal, the row also claims that the program does not report the file.
struct Page {
  std::string name;
  // Length-counted bytes, not C text. TrimKeepsNulBytes passes an explicit size of 8, because
  // building the string from the bare literal would stop at the first NUL and leave only "a".
  std::string input;
  // The whole file after the run, line ends included. A lone line feed and a CR LF are different
  // results here, so a row must spell out which one it expects.
  std::string expected;
};

// One run of the program: its options, then its pages, all handled by the same process.
struct GoldenCase {
  // Becomes the last part of the test's name, so GoogleTest needs it to be unique in the table and
  // made of letters, digits and underscores only.
  std::string title;
  // Arguments exactly as passed, one per element; an empty list runs the program on its defaults.
  // Many rows pass -t- to keep the trim pass from hiding what the rewrite did: NbspInsideTagStays
  // expects a line ending in a blank, which trimming would remove.
  std::vector<std::string> options;
  // Order matters, because state carries over from one page to the next. In
  // SqueezeAfterFirstParagraphAcrossFiles the <p> in a.htm starts the squeeze, and it is still on
  // when b.htm loses its leading empty line. Names must differ within a case, or a later page
  // overwrites an earlier one.
  std::vector<Page> pages;
};

// The editor's comment image, the way an editor writes it into a page.
const std::string junk_image = R"(<img src="chrome://editor/content/images/comment-icon.png">)";
// Rows put this attribute in a comment element. In lower case the opening tag goes and
// "note</comment>" stays; in upper case the whole element is expected to stay.
const std::string junk_ns = R"(xmlns="http://disruptive-innovations.com/ns/editor-comment")";
// Opens a region where blanks do not become line breaks. With -w5, "aaa bbb ccc" after it stays on
// one line, and only the text after the next <p> is broken, "ddd eee" into two lines.
const std::string nowrap = "<!-- QZVDONTWRAP -->";

// Joins `times` copies with nothing between or after them, so a piece that needs a separator
// carries its own. Zero or a negative count gives an empty string.
std::string repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

// Builds the page for a case that needs just one file, always as page.htm. A second page in the
// same case has to be written out with a name of its own.
Page page(std::string input, std::string expected) {
  return {"page.htm", std::move(input), std::move(expected)};
}
// For rows where nothing may change. The string is copied into both arguments; moving it into one
// could leave the other empty, as the order in which arguments are evaluated is not fixed.
Page same(std::string input) { return page(input, input); }

// Builds the table the parameterised test runs over. Rows about breaks or blanks around tags often
// end in "it's": BreakInsideTagAloneLeavesFileUntouched shows that a break inside a tag is not by
// itself enough to get the page written, so the curled apostrophe supplies a change that is.
std::vector<GoldenCase> golden_cases() {
  // 20 words, 99 characters. At the default margin of 70, the blank after word 14 has 69
  // characters before it and stays; the one after word 15 has 74 and becomes the break, leaving
  // five words for the second line.
  const std::string words20 = repeat("word ", 19) + "word";
  // 2 + 99 * 2 + 2 = 202 bytes counting both angle brackets, so the number in the name leaves one
  // of them out. This is the longest tag the table expects to pass whole; one more character, as
  // in the next string, and its blanks are broken like text.
  const std::string tag201 = "<p" + repeat(" x", 99) + "y>";
  const std::string tag202 = "<p" + repeat(" x", 99) + "yy>";
  // The longer tag at -w10. The first line breaks after "<p x x x x", which is exactly 10
  // characters; after that, five x's make 9 characters and six make 11, so each full line holds
  // six. The x's add up: 4 + 15 * 6 + 5 = 99.
  const std::string tag202_broken = "<p x x x x\n" + repeat("x x x x x x\n", 15) + "x x x x xyy>";
  // Each row is title, options, pages. Expected bytes follow from the rules acting together: in
  // QuotesInCodeDoNotCountInTheAlternation the first quote opens as &#147;, the one inside code
  // stays straight and is not counted, so the third still closes as &#148;.
  return {
      // Wrapping at the margin.
      {"WrapsAtFirstBlankPastMargin",
       {"-t-", "-w10"},
       {page("aaaa bbbb cccc dddd\n", "aaaa bbbb cccc\ndddd\n")}},
      {"DefaultMarginSeventy",
       {"-t-"},
       {page(words20 + "\n", repeat("word ", 14) + "word\n" + repeat("word ", 4) + "word\n")}},
      {"MarginZeroBreaksEveryBlank", {"-t-", "-w0"}, {page("a b  c\n", "a\nb\n\nc\n")}},
      {"WordLongerThanMarginStaysWhole", {"-t-", "-w5"}, {page("abcdefghij klm\n", "abcdefghij\nklm\n")}},
      {"TwoBlanksAtBreakSecondStartsLine", {"-t-", "-w3"}, {page("abcd  e\n", "abcd\n e\n")}},
      {"QuotedAttributeNeverBrokenSingleQuotedCanBe",
       {"-t-", "-w5"},
       {page("<img alt=\"a b c\" x='dd ee'>it's\n", "<img alt=\"a b c\"\nx='dd\nee'>it&#146;s\n")}},
      {"BreakInsideTagAloneLeavesFileUntouched", {"-t-", "-w5"}, {same("<img alt=x src=y>\n")}},
      {"TagOf201CharactersReadWhole", {"-t-", "-w10"}, {page(tag201 + "it's\n", tag201 + "it&#146;s\n")}},
      {"TagOf202CharactersReadTokenByToken",
       {"-t-", "-w10"},
       {page(tag202 + "it's\n", tag202_broken + "it&#146;s\n")}},

      // Indentation.
      {"IndentRemoved", {"-t-"}, {page(" \t x\n  y z\n", "x\ny z\n")}},
      {"IndentKeptWithIMinus", {"-t-", "-i-"}, {same("  x\n\ty\n")}},
      {"LineOfBlanksBecomesEmpty", {"-t-"}, {page("a\n   \nb\n", "a\n\nb\n")}},

      // Token kinds that pass unchanged.
      {"OtherEntitiesPass", {"-t-"}, {same("&amp; &#146; &QUOT; &lt;\n")}},
      {"TagEndAndControlCharactersPass", {"-t-"}, {same("a > b\x01\x7f c\x0b\n")}},

      // Curly quotes.
      {"DoubleQuotesAlternate",
       {"-t-"},
       {page("say \"one\" and \"two\"\n", "say &#147;one&#148; and &#147;two&#148;\n")}},
      {"Apostrophes", {"-t-"}, {page("don't 5''\n", "don&#146;t 5&#146;&#146;\n")}},
      {"EntitiesPutInOrder",
       {"-t-"},
       {page("&#148;x&#147; &quot;y&quot;\n", "&#147;x&#148; &#147;y&#148;\n")}},
      {"CorrectEntitiesUntouched", {"-t-"}, {same("&#147;x&#148; and &#147;y&#148;\n")}},
      {"ParagraphForgetsOpenQuote", {"-t-"}, {page("\"a <p>\"b\"\n", "&#147;a <p>&#147;b&#148;\n")}},
      {"PMinusCarriesQuoteAcrossParagraph", {"-t-", "-p-"}, {page("\"a <p>b\"\n", "&#147;a <p>b&#148;\n")}},
      {"UncurlyRegion",
       {"-t-"},
       {page("\"a <!-- $QZV$:UNCURLY -->\"b\" &nbsp;<!-- $qzv$:curly -->c\"\n",
             "&#147;a <!-- $QZV$:UNCURLY -->\"b\" &nbsp;<!-- $qzv$:curly -->c&#148;\n")}},
      {"CMinusLeavesQuotesAndNbsp", {"-t-", "-c-"}, {same("\"a\" it's&nbsp;x\n")}},
      {"AttributeQuotesUntouched",
       {"-t-"},
       {page("<img alt=\"x\" title='y'>\"z\"\n", "<img alt=\"x\" title='y'>&#147;z&#148;\n")}},
      {"QuoteOpenAtEndWithDefaultP", {"-t-"}, {page("say \"hi\n", "say &#147;hi\n")}},
      {"QuoteMapBalancedLeavesFile", {"-d"}, {same("\"a\"  \n")}},

      // Non-breaking spaces.
      {"NbspBecomesBlank", {"-t-"}, {page("a&nbsp;&nbsp;b\n", "a  b\n")}},
      {"NbspKeptWithNMinus", {"-t-", "-n-"}, {same("a&nbsp;&nbsp;b\n")}},
      {"NbspInsideTagStays", {"-t-"}, {page("<img alt=\"&nbsp;\">&nbsp;\n", "<img alt=\"&nbsp;\"> \n")}},

      // '&' inside a tag is an ordinary character.
      {"AmpersandInAttributeValue",
       {"-t-"},
       {page("<img src=\"pic.php?" + repeat("a", 30) + "&" + repeat("b", 30) + "=1\">it's\n",
             "<img src=\"pic.php?" + repeat("a", 30) + "&" + repeat("b", 30) + "=1\">it&#146;s\n")}},
      {"AmpersandInTagKeepsTagEnd",
       {"-t-"},
       {page("<img src=\"a&b\">x; it's\n", "<img src=\"a&b\">x; it&#146;s\n")}},

      // Markers.
      {"NoWrapUntilParagraph",
       {"-t-", "-w5"},
       {page(nowrap + "aaa bbb ccc<p>ddd eee\n", nowrap + "aaa bbb ccc<p>ddd\neee\n")}},
      // The pre tag ends the region; its own content is never wrapped.
      {"PreEndsNoWrap",
       {"-t-", "-w5"},
       {page(nowrap + "aaa bbb<pre>c d</pre> e f\n", nowrap + "aaa bbb<pre>c d</pre>\ne f\n")}},
      {"DateTimeStamped",
       {},
       {page("<p><!-- $QZV$:DATETIME -->old date<!-- $QZV$:CLOSE --></p>\r\n",
             "<p><!-- $QZV$:DATETIME -->Thursday 3/29/07 11:02 pm<!-- $QZV$:CLOSE --></p>\r\n")}},
      {"DateTimeMarkerAnyCase",
       {"-t-"},
       {page("<!-- $qzv$:datetime -->x<b>\n", "<!-- $qzv$:datetime -->Thursday 3/29/07 11:02 pm<b>\n")}},
      {"DateTimeKeptWithYMinus",
       {"-t-", "-y-"},
       {same("<!-- $QZV$:DATETIME -->old date<!-- $QZV$:CLOSE -->\n")}},

      // Editor junk.
      {"JunkImageAnyCaseRemoved",
       {"-t-"},
       {page("a<IMG SRC=\"chrome://editor/content/images/comment-icon.png\">b\n", "ab\n")}},
      {"JunkImageKeptWithFMinus", {"-t-", "-f-"}, {same("a" + junk_image + "b\n")}},
      {"JunkImageAcrossLinesRemovedWhole",
       {"-t-"},
       {page("a<img\r\nsrc=\"chrome://editor/content/images/comment-icon.png\">b\r\n", "ab\r\n"),
        {"lf.htm", "a<img\nsrc=\"chrome://editor/content/images/comment-icon.png\">b\n", "ab\n"}}},
      {"EditorCommentRemovedEvenWithFMinus",
       {"-t-", "-f-"},
       {page("<comment " + junk_ns + ">note</comment>\n", "note</comment>\n")}},
      {"UpperCaseCommentElementStays", {"-t-"}, {same("<COMMENT " + junk_ns + ">note</COMMENT>\n")}},

      // The link-space fix.
      {"LinkSpaceMovedInNoWrap",
       {"-t-"},
       {page(nowrap + "<a href=x>  word</a> it's\n", nowrap + " <a href=x> word</a> it&#146;s\n")}},
      {"LinkSpaceKeptWithXMinus",
       {"-t-", "-x-"},
       {page(nowrap + "<a href=x> word</a> it's\n", nowrap + "<a href=x> word</a> it&#146;s\n")}},
      {"LinkSpaceKeptOutsideNoWrap",
       {"-t-"},
       {page("<a href=x> word</a> it's\n", "<a href=x> word</a> it&#146;s\n")}},
      {"LinkSpaceNotAcrossControlCharacter",
       {"-t-"},
       {page(nowrap + "<a href=x>\f word it's\n", nowrap + "<a href=x>\f word it&#146;s\n")}},
      {"LinkSpaceNotAcrossLineEnd",
       {"-t-", "-i-"},
       {page(nowrap + "<a href=x>\n word it's\n", nowrap + "<a href=x>\n word it&#146;s\n")}},
      {"LinkSpaceAfterRemovedJunk",
       {"-t-"},
       {page(nowrap + "<a href=x>" + junk_image + " word\n", nowrap + " <a href=x>word\n")}},
      {"LinkSpaceWithMultiLineLinkTag",
       {"-t-"},
       {page(nowrap + "<a\r\nhref=x> word it's\r\n", nowrap + " <a href=x>word it&#146;s\r\n")}},

      // The blank-line squeeze.
      {"SqueezeAfterFirstParagraphAcrossFiles",
       {"-t-", "-e"},
       {{"a.htm", "x\r\n\r\ny\r\n<p>\r\n\r\nz\r\n", "x\r\n\r\ny\r\n<p>\r\nz\r\n"},
        {"b.htm", "\r\nq\r\n\r\nr\r\n", "q\r\nr\r\n"}}},
      {"SqueezeWithUMinusKeepsLinesBeforeParagraph",
       {"-e", "-u-"},
       {page("a\r\n\r\n<p>\r\n\r\nb\r\n", "a\r\n\r\n<p>\r\nb\r\n")}},
      {"SqueezeInsideTagLookAheadStaysInStep",
       {"-t-", "-e"},
       {page("<p>\r\n<font\r\n\r\nsize=2>x\r\n", "<p>\r\n<font\r\nsize=2>x\r\n")}},
      {"SqueezeDropsOnlyLineFeedAfterReturn", {"-t-", "-e"}, {page("<p>\n\rX\n", "<p>\nX\n")}},
      {"LineEndInsideTagStaysInStep",
       {"-t-"},
       {page("<font\r\nsize=2 color=red>it's\r\n", "<font\r\nsize=2 color=red>it&#146;s\r\n")}},
      {"FileEndingInsideTag", {"-t-"}, {page("it's <img src=x", "it&#146;s <img src=x")}},

      // The trim pass.
      {"TrimTrailingAndBlankLines", {}, {page("x  \r\n\r\n   \r\ny\t\r\n", "x\r\ny\r\n")}},
      {"TrimWithUMinusKeepsOneBlank", {"-u-", "-i-"}, {page("  \r\nx \r\n", " \r\nx\r\n")}},
      {"TrimCleanLineFeedFileUntouched", {}, {same("a\nb\n")}},
      {"TrimKeepsLineFeeds", {}, {page("a \nb\n", "a\nb\n")}},
      {"TrimKeepsNulBytes", {}, {page(std::string("a\0b  \n\0\n", 8), std::string("a\0b\n\0\n", 6))}},
      {"TrimKeepsLongLineWhole", {}, {page(repeat("x", 20000) + " \n", repeat("x", 20000) + "\n")}},
      {"TrimCarriageReturnOnlyLineEnds", {}, {page("a\r  b \r", "a\r  b\r\n")}},
      {"TMinusSkipsTrim", {"-t-", "-i-"}, {same("x  \n\n")}},

      // Program samples, scripts, style sheets and form text: the content
      // of pre, script, style and textarea is left as it is by both passes;
      // quotes inside code, kbd, samp and tt stay straight.
      {"PreContentLeftAsItIs",
       {},
       {page("<p>Run  \r\n<pre class=x>\r\n  echo \"done\" &amp; it's   \r\n\r\n\tif a && b; then " +
                 repeat("word ", 20) + "\r\n</pre>  \r\n\r\n  after \"x\"  \r\n",
             "<p>Run\r\n<pre class=x>\r\n  echo \"done\" &amp; it's   \r\n\r\n\tif a && b; then " +
                 repeat("word ", 20) + "\r\n</pre>\r\nafter &#147;x&#148;\r\n")}},
      {"ScriptStyleTextareaLeftAsTheyAre",
       {"-w10"},
       {page("<SCRIPT>\n  if (a && b) { s = \"it's\"; }  \n\n</script>\n<style>\n  p { font: \"x y\" }  "
             "\n</STYLE "
             "x>\n<textarea rows=2>  \"a\"  \n\n  b</TextArea>\n  \"c\"\n",
             "<SCRIPT>\n  if (a && b) { s = \"it's\"; }  \n\n</script>\n<style>\n  p { font: \"x y\" }  "
             "\n</STYLE "
             "x>\n<textarea rows=2>  \"a\"  \n\n  b</TextArea>\n&#147;c&#148;\n")}},
      {"PreLinesKeepTheirOwnLineEnds",
       {},
       {page("a  \r\n<pre>x \ny\r \r\n</pre>  \n", "a\r\n<pre>x \ny\r \r\n</pre>\r\n")}},
      {"PreUnclosedRunsToTheEnd", {}, {same("<p>x\r\n<pre>  \"a\"  \r\n\r\n  b  ")}},
      {"PreBlankLinesStayWithSqueeze",
       {"-t-", "-e"},
       {page("<p>\r\n<pre>\r\n\r\nx\r\n</pre>\r\n\r\ny\r\n", "<p>\r\n<pre>\r\n\r\nx\r\n</pre>\r\ny\r\n")}},
      {"PreTagsInsideKeptToo",
       {"-w5"},
       {page("<pre>  <b>\"x\"</b> <a href=y>a b c</a>  \n</pre>\n",
             "<pre>  <b>\"x\"</b> <a href=y>a b c</a>  \n</pre>\n")}},
      {"NamesThatOnlyBeginLikeThemAreText",
       {"-t-"},
       {page("<prefix>\"a\"<scripted>\"b\"</pre>\"c\"<codex>it's\n",
             "<prefix>&#147;a&#148;<scripted>&#147;b&#148;</pre>&#147;c&#148;<codex>it&#146;s\n")}},
      {"QuotesInCodeStayStraight",
       {"-t-", "-w200"},
       {page("type <code>echo \"hi\"</code>, <KBD>it's</KBD>, <samp>&quot;x&quot;</samp>, <tt><b>'y'</b></tt>"
             " and \"this\"\n",
             "type <code>echo \"hi\"</code>, <KBD>it's</KBD>, <samp>&quot;x&quot;</samp>, <tt><b>'y'</b></tt>"
             " and &#147;this&#148;\n")}},
      {"QuotesInCodeDoNotCountInTheAlternation",
       {"-t-", "-p-"},
       {page("\"a <code>\"</code> b\" c\n", "&#147;a <code>\"</code> b&#148; c\n")}},

      // Line ends: a file whose first line end is a lone line feed keeps
      // line feeds in both passes, every other file gets CR LF.
      {"LineFeedFileKeepsLineFeeds", {"-w3"}, {page("a  \nbb cc dd\n\nlast  ", "a\nbb cc\ndd\nlast\n")}},
      {"CrLfFileKeepsCrLf", {"-w3"}, {page("a  \r\nbb cc dd\r\n\r\nlast  ", "a\r\nbb cc\r\ndd\r\nlast\r\n")}},
      {"FirstLineEndDecides",
       {"-w3"},
       {{"lf.htm", "a \nb \r\nc  cc dd\r\n", "a\nb\nc  cc\ndd\n"},
        {"crlf.htm", "a \r\nb \nc", "a\r\nb\r\nc\r\n"}}},
      {"NoLineFeedGetsCrLfBreaks", {"-t-", "-w1"}, {page("a b\rc d", "a\r\nb\rc\r\nd")}},
      {"LineFeedFileWithoutTrimPass", {"-t-", "-w1"}, {page("x y  \nz\r\n", "x\ny\n \nz\r\n")}},
  };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GoldenCase. Without it, a failing row would be printed as the raw bytes of the struct.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.title; }

// Adds nothing of its own; it only ties the test body to GoldenCase so that GetParam returns the
// current row.
class QzwrapGolden : public ::testing::TestWithParam<GoldenCase> {};

// Runs once per row: writes all pages, starts the program once over them, then checks exit status,
// error output, file contents, the report and leftovers.
TEST_P(QzwrapGolden, GroomsToExpectedBytes) {
  const GoldenCase& c = GetParam();
  // Each case needs its own folder, since nearly all use the name page.htm and the last check
  // looks at everything in it.
  TempDir dir;
  // A copy, because the parameter is const and the page names are appended after the options.
  std::vector<std::string> args = c.options;
  for (const Page& p : c.pages) {
    write_file(dir / p.name, p.input);
    args.push_back(p.name);
  }
  kittest::RunOptions run;
  // The arguments hold bare file names, so the program has to start in the folder where the pages
  // were written.
  run.cwd = dir.path();
  // Pins the clock for the date stamp rows. The value lies 82920 seconds into its UTC day, that is
  // 23:02, which gives the expected "Thursday 3/29/07 11:02 pm".
  run.env["SOURCE_DATE_EPOCH"] = "1175209320";
  const auto result = run_program(QZWRAP_PATH, args, run);
  // Stops the case here, since comparing files after a failed run would only add noise; the checks
  // below carry on after a failure to show every difference.
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  for (const Page& p : c.pages) {
    EXPECT_EQ(read_file(dir / p.name), p.expected) << p.name;
    // A file is reported exactly when its bytes changed.
    const bool reported = result.out.find(kittest::console_text(" " + p.name + "\n")) != std::string::npos;
    // Fails both for a changed page left out of the output and for an unchanged one listed in it.
    // The blank in front of the searched name matters: without it, lf.htm would also be found in
    // the line for crlf.htm, which shares a run with it.
    EXPECT_EQ(reported, p.input != p.expected) << result.out;
  }
  // Looks at the folder itself, not below it, and compares the part from the last dot on, case
  // included.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".Q~Z") << "temporary file left: " << entry.path();
}

// Names each test after its row, for example
// Rows/QzwrapGolden.GroomsToExpectedBytes/IndentRemoved, so a single row can be picked with a
// filter and keeps its name when rows are added or moved.
INSTANTIATE_TEST_SUITE_P(Rows, QzwrapGolden, ::testing::ValuesIn(golden_cases()),
                         [](const auto& info) { return info.param.title; });

}  // namespace
