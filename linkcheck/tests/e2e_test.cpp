// refscout run as a program on small sites: command line, streams, the
// reference file and every complaint.
#include <gtest/gtest.h>

#include "common/testsupport/platform_expect.h"
#include "linkcheck/tests/refscout_fixture.h"

namespace {

using kittest::console_text;

// The whole of standard output is compared with this text, so a change to the program's usage
// wording has to be made here too.
const std::string usage =
    "refscout [afn [afn...]\n"
    "searches through afns (ambiguous file names, i.e. *.html etc.) looking for\n"
    "links. If no afns, uses \"*.htm\". Then outputs the exciting things it found.\n"
    "-oOutputfile  name output file; otherwise stdout.\n"
    "-iRefname   name the reference file; otherwise it's refscout~.txt\n"
    "-d-         don't delete reference file; it's kind of amusing.\n"
    "-hFail finding http: refs. Otherwise don't try.\n"
    "-:Fail find \"other:\" refs. Etc.\n"
    "-cl   (lower-case L; default): complain if anything is upper-case.\n"
    "-cu   complain if anything is lower-case.\n"
    "-c    don't complain about case.\n"
    "-u-   don't look around for unlinked *.zip *.exe *.gif *.jpg *.htm* in\n"
    "      afn etc.\n"
    "-a25  Set indent between ref and complaint.\n"
    "-r    Check references only; skip time-consuming unreferenced (orphan) check\n"
    "      and don't report case errors. (\"-r -cl\" etc. to report case anyway)\n"
    "(w32)\n";

// The line that opens each report. Its length also serves IndentOption to skip to the first
// complaint.
const std::string rule = "---------------\n";

// One bad option or a '?' in any argument is enough for the usage text, wherever it stands:
// "a?.htm" counts although it could be a pattern, and good options before the bad one do not help.
TEST(RefscoutCommandLine, UsageTextAndExitCode17) {
  const std::vector<std::vector<std::string>> cases = {
      {"-?"},
      {"/?"},
      {"a?.htm"},
      {"-q"},
      {"-cx"},
      {"-c?"},
      {"-oout.txt", "-idone.txt", "-q"},
      {"-r", "-Z"},
      {"*.htm", "-cuu", "x?"},
  };
  for (const auto& args : cases) {
    // A new site for each case, so that a file left behind by one cannot fail the checks of the
    // next.
    Site site;
    site.add("index.htm", "<a href=\"x.htm\">");
    kittest::RunResult r = site.refscout(args);
    EXPECT_EQ(r.status, 17) << args[0];
    EXPECT_EQ(r.out, console_text(usage)) << args[0];
    EXPECT_EQ(r.err, "") << args[0];
    // Nothing is opened before the usage text.
    EXPECT_FALSE(site.has("out.txt"));
    // The third case names out.txt and done.txt before its bad "-q". That neither exists shows
    // that all arguments are read before the first file is opened.
    EXPECT_FALSE(site.has("done.txt"));
    EXPECT_FALSE(site.has("refscout~.txt"));
  }
}

TEST(RefscoutReferenceFile, RecordsAsWrittenAndKeptWithDashDMinus) {
  Site site;
  // The name is stored in upper case and the record expects "index.htm": page names are recorded
  // in lower case, while the reference "Intro.HTM#start" keeps its letters.
  site.add("INDEX.HTM",
           "<html>\n<body background=\"bg.jpg\">\n<a name=\"top\"></a>\n"
           "<p>text</p>\n<a href=\"Intro.HTM#start\">Intro</a> <img src=\"logo.gif\">\n"
           "<frame src=\"f.htm\"><link href=\"s.css\">\n");
  site.add("empty.htm", "no links here\n");
  kittest::RunResult r = site.refscout({"-d-", "-u-", "-c", "*.htm"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(site.read("refscout~.txt"), "---------------\r\ncwd:   " + site.lower_cwd() +
                                            "\r\n"
                                            "---------------\r\nname:  empty.htm\r\n"
                                            "---------------\r\nname:  index.htm\r\n"
                                            "image: bg.jpg line#<2>\r\n"
                                            "mark:  top line#<3>\r\n"
                                            "ref:   Intro.HTM#start line#<5>\r\n"
                                            "image: logo.gif line#<5>\r\n"
                                            "ref:   f.htm line#<6>\r\n");

  // -i names the file; without -d- it is gone after the run.
  r = site.refscout({"-ilinks.txt", "-d-", "-u-"});
  EXPECT_TRUE(site.has("links.txt"));
  // Both files are left over from the runs with "-d-". They are removed by hand so that the next
  // checks show what the following runs do, not what was there before.
  std::filesystem::remove(site.dir / "links.txt");
  std::filesystem::remove(site.dir / "refscout~.txt");
  r = site.refscout({"-u-"});
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(site.has("refscout~.txt"));
  // Only "-d-" keeps the reference file: "-dx" and a bare "-d" both leave deletion on.
  r = site.refscout({"-ilinks.txt", "-u-", "-dx", "-d"});
  EXPECT_FALSE(site.has("links.txt"));
}

TEST(RefscoutReferenceFile, FileScannedTwiceHasTwoRecordsAndComplaintsTwice) {
  Site site;
  site.add("a.htm", "<a href=\"gone.htm\">");
  // The page is matched by its name and again by the pattern. The program does not merge the two,
  // so the one bad link is recorded and complained about twice.
  kittest::RunResult r = site.refscout({"-d-", "-u-", "a.htm", "*.htm"});
  EXPECT_EQ(site.read("refscout~.txt"),
            "---------------\r\ncwd:   " + site.lower_cwd() +
                "\r\n"
                "---------------\r\nname:  a.htm\r\nref:   gone.htm line#<1>\r\n"
                "---------------\r\nname:  a.htm\r\nref:   gone.htm line#<1>\r\n");
  std::string once = complaint("a.htm", 1, "couldn't find \"gone.htm\"");
  EXPECT_EQ(r.out, console_text(rule + once + once));
}

TEST(RefscoutReferenceFile, LongValueIsCutAndItsTailNeverReadsAsARecord) {
  // The reference file is read in lines of at most 1999 characters: the
  // value is cut there (and its line number with it), and the rest of the
  // line is passed over, even when it looks like a record of its own.
  const std::string cut(1992, 'x');
  Site site;
  site.add("a.htm", "<a href=\"" + cut + "ref:   missing.htm\">x</a>\n<a href=\"b.htm\">\n");
  site.add("b.htm", "");
  kittest::RunResult r = site.refscout({"-u-", "-c"});
  EXPECT_EQ(r.status, 0);
  // The line number stood after the cut, so it reads as 0. The link to b.htm gives no complaint,
  // which shows that reading goes on properly at the next line.
  EXPECT_EQ(r.out, console_text(rule + complaint("a.htm", 0, "couldn't find file \"" + cut + "\"")));
}

// A folder where every complaint of the check pass occurs once.
struct ComplaintSite : Site {
  // The numbers at the right are the source lines that the complaints must name, so a line added
  // or taken out here shifts the expectations of several tests.
  ComplaintSite() {
    add("index.htm",
        "<a name=\"top\" href=\"intro.htm\">\n"                    // 1: fine
        "<a href=\"Intro.htm\">\n"                                 // 2
        "<a href=\"#top\"> <a href=\"#nowhere\">\n"                // 3
        "<a href=\"intro.htm#Top\"> <a href=\"intro.htm#top\">\n"  // 4
        "<a href=\"doc.pdf\"> <a href=\"missing.pdf\">\n"          // 5
        "<a href=\"a.htm?x=1\"> <a href=\"\">\n"                   // 6
        "<a href=\"doc.pdf#page2\">\n"                             // 7
        "<img src=\"pics/a.gif\"> <img src=\"page.htm\">\n"        // 8
        "<a href=\"http://x.org/\"> <a href=\"HTTP:y\"> <a href=\"https://z\"> <a href=\"mailto:m\">\n"  // 9
        "<img src=\"logo.gif\">\n"                                                                       // 10
        "<a href=\"Sub/Pic.GIF\">\n"                                                                     // 11
        "<a href=\"unscanned.htm\"> <a href=\"#\">\n"                                                    // 12
        "<img src=\"a%2Fb.gif\">\n");                                                                    // 13
    add("intro.htm", "<a name=\"top\"></a>\n");
    add("doc.pdf", "pdf");
    add("Logo.gif", "gif");
    add("sub/pic.gif", "gif");
    add("unscanned.htm", "");
  }
  std::string check(std::vector<std::string> options) const {
    // The page names go last, after the options under test, and "-u-" keeps the search for
    // unlinked files out of the report. The vector is a copy, so the caller's options stay as they
    // were.
    options.insert(options.end(), {"-u-", "index.htm", "intro.htm"});
    kittest::RunResult r = refscout(options);
    // Complaints do not change the exit status: a run that finds bad links still ends with 0.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, console_text("(checking references....)\n"));
    return kittest::text_of_console(r.out);
  }
};

TEST(RefscoutChecks, EveryComplaintInOrderUnderEachCaseRule) {
  ComplaintSite site;
  auto c = [](int line, const std::string& text, int indent = 25) {
    return complaint("index.htm", line, text, indent);
  };
  // The page is recorded as intro.htm and the lookup of pages minds case, so "Intro.htm" is not
  // found whatever the case rule says.
  const std::string not_found_intro = c(2, "couldn't find \"Intro.htm\"");
  const std::string rest_3_to_9 =
      c(3, "couldn't find \"index.htm#nowhere\"") + c(4, "couldn't find \"intro.htm#Top\"") +
      c(5, "couldn't find file \"missing.pdf\"") + c(6, "couldn't find file \"a.htm?x=1\"") +
      c(6, "couldn't find file \"\"") + c(7, "couldn't find \"doc.pdf#page2\"") +
      c(8, "couldn't find graphics \"pics/a.gif\"");
  // A lone "#" asks for a mark with an empty name, which index.htm does not have.
  const std::string rest_12_13 = c(12, "couldn't find \"unscanned.htm\"") +
                                 c(12, "couldn't find \"index.htm#\"") +
                                 c(13, "couldn't find graphics \"a%2Fb.gif\"");

  // -c: no case complaints at all.
  EXPECT_EQ(site.check({"-c"}), rule + not_found_intro + rest_3_to_9 + rest_12_13);
  // Options take effect from left to right: "-r" after "-cl" turns the case complaints off again,
  // and "-r-" turns them off as well. The reverse order, "-r -cl", is checked below and brings
  // them back.
  EXPECT_EQ(site.check({"-cl", "-r"}), rule + not_found_intro + rest_3_to_9 + rest_12_13);
  EXPECT_EQ(site.check({"-r-"}), rule + not_found_intro + rest_3_to_9 + rest_12_13);

  // Default, lower case only: upper-case letters complained about.
  std::string expected_default =
      rule + c(2, "upper case in \"Intro.htm\"") +
      c(2, "case in \"Intro.htm\" differs from file name \"intro.htm\"") + not_found_intro +
      c(3, "couldn't find \"index.htm#nowhere\"") + c(4, "upper case in \"intro.htm#Top\"") +
      c(4, "couldn't find \"intro.htm#Top\"") + c(5, "couldn't find file \"missing.pdf\"") +
      c(6, "couldn't find file \"a.htm?x=1\"") + c(6, "couldn't find file \"\"") +
      c(7, "couldn't find \"doc.pdf#page2\"") + c(8, "couldn't find graphics \"pics/a.gif\"") +
      c(9, "upper case in \"HTTP:y\"") + c(10, "upper case in file name \"Logo.gif\"") +
      c(10, "case in \"logo.gif\" differs from file name \"Logo.gif\"") +
      c(11, "upper case in \"Sub/Pic.GIF\"") +
      c(11, "case in \"Sub/Pic.GIF\" differs from file name \"pic.gif\"") + rest_12_13;
  EXPECT_EQ(site.check({}), expected_default);
  EXPECT_EQ(site.check({"-r", "-cl"}), expected_default);

  // Upper case only: lower-case letters complained about; escapes count.
  std::string upper_only = rule;
  upper_only += c(1, "lower case in \"intro.htm\"") + c(1, "lower case in file name intro.htm");
  upper_only += c(2, "lower case in \"Intro.htm\"") + c(2, "lower case in file name intro.htm") +
                c(2, "case in \"Intro.htm\" differs from file name \"intro.htm\"") + not_found_intro;
  // A reference to a mark of its own page has its text checked, but gets no file name complaint.
  upper_only += c(3, "lower case in \"#top\"") + c(3, "lower case in \"#nowhere\"") +
                c(3, "couldn't find \"index.htm#nowhere\"");
  upper_only += c(4, "lower case in \"intro.htm#Top\"") + c(4, "couldn't find \"intro.htm#Top\"") +
                c(4, "lower case in \"intro.htm#top\"");
  // doc.pdf is on disk, so its stored name is complained about as well. missing.pdf has no stored
  // name, so only the text of the reference can be judged.
  upper_only += c(5, "lower case in \"doc.pdf\"") + c(5, "lower case in file name doc.pdf") +
                c(5, "lower case in \"missing.pdf\"") + c(5, "couldn't find file \"missing.pdf\"");
  upper_only += c(6, "lower case in \"a.htm?x=1\"") + c(6, "couldn't find file \"a.htm?x=1\"") +
                c(6, "couldn't find file \"\"");
  upper_only += c(7, "lower case in \"doc.pdf#page2\"") + c(7, "couldn't find \"doc.pdf#page2\"");
  upper_only += c(8, "lower case in \"pics/a.gif\"") + c(8, "couldn't find graphics \"pics/a.gif\"") +
                c(8, "lower case in \"page.htm\"");
  // Addresses are never looked for here, yet the case of their text is checked. Under the default
  // rule only "HTTP:y" of these four is reported.
  upper_only += c(9, "lower case in \"http://x.org/\"") + c(9, "lower case in \"HTTP:y\"") +
                c(9, "lower case in \"https://z\"") + c(9, "lower case in \"mailto:m\"");
  upper_only += c(10, "lower case in \"logo.gif\"") + c(10, "lower case in file name Logo.gif") +
                c(10, "case in \"logo.gif\" differs from file name \"Logo.gif\"");
  upper_only += c(11, "lower case in \"Sub/Pic.GIF\"") + c(11, "lower case in file name pic.gif") +
                c(11, "case in \"Sub/Pic.GIF\" differs from file name \"pic.gif\"");
  upper_only += c(12, "lower case in \"unscanned.htm\"") + c(12, "lower case in file name unscanned.htm") +
                c(12, "couldn't find \"unscanned.htm\"") + c(12, "couldn't find \"index.htm#\"");
  upper_only += c(13, "lower case in \"a%2Fb.gif\"") + c(13, "couldn't find graphics \"a%2Fb.gif\"");
  EXPECT_EQ(site.check({"-cu"}), upper_only);
}

TEST(RefscoutChecks, DontUnderstandWithDashHAndDashColon) {
  ComplaintSite site;
  std::string out = site.check({"-c", "-h"});
  // The two complaints are searched for as one joined text, so they must follow each other
  // directly. "HTTP:y" shows that the scheme is matched without regard to case.
  EXPECT_NE(out.find(complaint("index.htm", 9, "don't understand \"http://x.org/\"") +
                     complaint("index.htm", 9, "don't understand \"HTTP:y\"")),
            std::string::npos);
  // "https:" does not fall under "-h" but under "-:" with the other schemes, as the next run
  // shows.
  EXPECT_EQ(out.find("https"), std::string::npos);
  out = site.check({"-c", "-:"});
  EXPECT_EQ(out.find("http://"), std::string::npos);
  EXPECT_NE(out.find(complaint("index.htm", 9, "don't understand \"https://z\"") +
                     complaint("index.htm", 9, "don't understand \"mailto:m\"")),
            std::string::npos);
  // A '-' after the option turns it off again, and the later setting wins.
  out = site.check({"-c", "-h", "-:", "-h-", "-:-"});
  EXPECT_EQ(out.find("understand"), std::string::npos);
}

TEST(RefscoutChecks, IndentOption) {
  ComplaintSite site;
  const struct {
    const char* option;
    int indent;
  } cases[] = {{"-a0", 0}, {"-a", 0}, {"-a-5", 0}, {"-a40", 40}, {"-a 30x", 30}, {"-a+12", 12}};
  // The number is read leniently: leading blanks and a '+' are accepted, reading stops at the 'x'
  // of "30x", no digits at all give 0, and -5 is laid out like 0.
  for (const auto& c : cases) {
    std::string out = site.check({"-c", c.option});
    // Cuts out the first complaint with its line end. The rule takes 16 characters, so a line end
    // found at position 60 gives a length of 60 + 1 - 16 = 45.
    EXPECT_EQ(out.substr(rule.size(), out.find('\n', rule.size()) + 1 - rule.size()),
              complaint("index.htm", 2, "couldn't find \"Intro.htm\"", c.indent))
        << c.option;
  }
}

TEST(RefscoutChecks, MarkLookupEndsAtASecondIdenticalRecord) {
  // A.htm and a.htm are two files with one record name; the mark lives only
  // in the second, which the lookup never reaches right after the first.
  if (kittest::case_blind_names) GTEST_SKIP() << "A.htm and a.htm are one file here";
  Site site;
  site.add("A.htm", "<a name=\"one\">");
  site.add("a.htm", "<a name=\"two\">");
  site.add("b.htm", "<a href=\"a.htm#one\"> <a href=\"a.htm#two\"> <a href=\"a.htm\">");
  kittest::RunResult r = site.refscout({"-c", "-u-"});
  // "a.htm#one" and the plain "a.htm" are satisfied by the first record, so the only complaint is
  // about the mark of the second file.
  EXPECT_EQ(r.out, console_text(rule + complaint("b.htm", 1, "couldn't find \"a.htm#two\"")));
}

TEST(RefscoutRun, OutputFileAndOpenFailures) {
  Site site;
  site.add("index.htm", "<a href=\"x.htm\">");
  kittest::RunResult r = site.refscout({"-oreport.txt", "-u-"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  // The report file has "\r\n" line ends on every platform. "index.htm (1):" has 14 characters and
  // 11 blanks fill it up to the default indent of 25.
  EXPECT_EQ(site.read("report.txt"),
            "---------------\r\nindex.htm (1):           couldn't find \"x.htm\"\r\n");

  // A bare "-o" gives an empty file name, hence the two blanks in a row in the message.
  r = site.refscout({"-o"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "couldn't open  for w.");
  r = site.refscout({"-i"});
  EXPECT_EQ(r.status, 3);
  // The rule is already on standard output when opening the reference file fails, so the report is
  // begun before that file is opened.
  EXPECT_EQ(r.out, console_text(rule));
  EXPECT_EQ(r.err, "couldn't open  for w.");
  r = site.refscout({"-ino/such/folder.txt"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "couldn't open no/such/folder.txt for w.");
  r = site.refscout({"-ono/such/folder.txt"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "couldn't open no/such/folder.txt for w.");
  // The report opened before the failure is closed with what it holds.
  r = site.refscout({"-oreport.txt", "-ino/such/folder.txt"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "couldn't open no/such/folder.txt for w.");
  // The complaint from the first run is gone: the report was opened anew and cut to nothing before
  // the second open failed.
  EXPECT_EQ(site.read("report.txt"), "---------------\r\n");
}

TEST(RefscoutRun, FailedWritesEndWithStatus3) {
  if (!kittest::full_device) GTEST_SKIP() << "no device on which every write fails";
  const std::string full = kittest::full_device;
  Site site;
  site.add("index.htm", "<a href=\"x.htm\">");
  // A reference file cut short would make every check wrong.
  kittest::RunResult r = site.refscout({"-i" + full, "-d-", "-u-"});
  EXPECT_EQ(r.status, 3);
  // There is no "(checking references....)" before the message: the run ends before the check
  // pass. In the next case the report fails, and the pass has already begun by then.
  EXPECT_EQ(r.err, console_text("couldn't write " + full + "\n"));
  // A report that could not be written is no successful run.
  r = site.refscout({"-o" + full, "-u-"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, console_text("(checking references....)\ncouldn't write " + full + "\n"));
  // Nor is a report on a standard output that takes nothing.
  kittest::RunOptions options;
  // The fixture's own call offers no way to redirect standard output, so the program is started
  // directly, with the site as its current folder.
  options.cwd = site.dir.path();
  options.stdout_path = full;
  r = kittest::run_program(REFSCOUT_PATH, {"-u-"}, options);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, console_text("(checking references....)\ncouldn't write standard output\n"));
}

TEST(RefscoutRun, SlashArgumentSwitchesTheSwitchCharacter) {
  if (!kittest::slash_switches_options) GTEST_SKIP() << "'/' begins an absolute path here, never an option";
  Site site;
  site.add("-page.htm", "<a href=\"gone.htm\">");
  // "/u-" turns the orphan search off, and from there on '-' begins a name.
  kittest::RunResult r = site.refscout({"/u-", "-page.htm"});
  // If '-' still began an option, "-page.htm" would not be scanned as a page and the complaint
  // below would be missing.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, console_text("(checking references....)\n"));
  EXPECT_EQ(r.out, console_text(rule + complaint("-page.htm", 1, "couldn't find \"gone.htm\"")));
}

TEST(RefscoutRun, PatternsWithoutMatchesAndSwitchCharacter) {
  Site site;
  site.add("index.htm", "<a href=\"index.htm\">");
  kittest::RunResult r = site.refscout({"-d-", "-u-", "*.xyz", "*.htm"});
  EXPECT_EQ(r.status, 0);
  // A pattern without matches is told on standard error and passed over; the patterns after it are
  // still scanned and the status stays 0.
  EXPECT_EQ(r.err, console_text("no *.xyz\n(checking references....)\n"));
  EXPECT_NE(site.read("refscout~.txt").find("name:  index.htm\r\n"), std::string::npos);

  Site empty;
  r = empty.refscout({});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, console_text(rule));
  // Without patterns "*.htm" is used, and its having no match is no failure either.
  EXPECT_EQ(r.err, console_text("no *.htm\n(checking references....)\n"));

  // A lone '-' is neither option nor pattern.
  r = site.refscout({"-", "-u-"});
  // The '-' is dropped without a "no -" message, and since no pattern is left the default one
  // finds index.htm.
  EXPECT_EQ(r.err, console_text("(checking references....)\n"));
  // An absolute path is a name, never an option (on Linux it begins with '/').
  r = site.refscout({"-u-", site.dir.str() + "/index.htm"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, console_text("(checking references....)\n"));
  std::string lower = site.dir.str() + "/index.htm";
  // Page names are recorded in lower case, so the expected name has its ASCII capitals lowered; 32
  // is the distance between the two cases.
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  // The page is recorded under its absolute path, but the link is looked up as "index.htm" as
  // written. The two names differ, so even a link from the page to itself is not found.
  EXPECT_EQ(r.out, console_text(rule + complaint(lower, 1, "couldn't find \"index.htm\"")));
}

TEST(RefscoutRun, BadInputNeitherCrashesNorHangs) {
  Site site;
  std::string binary;
  // 7919 is odd, so each run of 256 steps gives every byte value once, among them NUL, quotes and
  // '<'. The 4096 bytes hold that sequence 16 times.
  for (int i = 0; i < 4096; ++i) binary.push_back(char((i * 7919) % 256));
  site.add("binary.htm", binary);
  // A quote that is never closed swallows the tags after it, and the last name runs to the end of
  // the file without a '>'.
  site.add("unclosed.htm", "<a href=\"never closed\n<img src=\"x.gif\n<a name=" + std::string(5000, 'n'));
  // The reference, the mark and the link to the mark each exceed the 1999 characters of a line of
  // the reference file.
  site.add("long.htm", "<a href=\"" + std::string(2500, 'L') + "\"> <a name=\"" + std::string(2100, 'm') +
                           "\">" + "<a href=\"#" + std::string(2100, 'm') + "\">");
  // The search for unlinked files is left on here, so the output holds more than the link
  // complaints. That is why the checks below look for single lines in it.
  kittest::RunResult r = site.refscout({"-d-"});
  EXPECT_EQ(r.status, 0);
  // The over-long link line is read back in pieces: the first piece is a
  // reference with a value cut short and line 0; the rest is passed over.
  std::string cut = std::string(1999 - 7, 'L');
  EXPECT_NE(r.out.find(console_text(complaint("long.htm", 0, "upper case in \"" + cut + "\""))),
            std::string::npos);
  EXPECT_NE(r.out.find(console_text(complaint("long.htm", 0, "couldn't find file \"" + cut + "\""))),
            std::string::npos);
}

}  // namespace
