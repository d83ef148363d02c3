// tocmaker's command line: usage, options with values, and failures to open.

#include "common/testsupport/platform_expect.h"
#include "indexer/tests/tocmaker_fixture.h"

namespace {

using kittest::console_text;

// Builds the short usage text around the two values that options can change before it is printed.
// With "-hxyz", "-p50" and "-?" the text shows "xyz" and 50, so those options are read before the
// text is made. The other cases keep the defaults "vask" and 35.
std::string usage(const std::string& root, int percent) {
  return "tocmaker in_file out_file\n"
         "Tries to make an adorable list of the H1,H2,H3 referenced targets like <H1><a\n"
         "name=\"Main Screen\">. Note that it translates _ to space, and *indents* the\n"
         "list as per H2, H3.\n"
         "-a      Use *any* anchor.\n"
         "-i-     Don't indent index items (i.e. indicating H level).\n"
         "-nfile  Check that anchors are present in the file; emit errors to stdout\n"
         "        (case sensitive!).\n"
         "-h[" +
         root +
         "] Produce browser/frame version of the help; [default] root; the program\n"
         "        might produce two files \"vaskfrm.htm\" and \"vaskidx.htm\", i.e. with the\n"
         "        supplied root. \"vaskfrm\" is the help file.\n"
         "-t\"Help\" Provide a title for -h. BLRs converted to spaces, and/or quote.\n"
         "-p" +
         std::to_string(percent) +
         " Set the percent of the left frame for the frame version.\n"
         "-d- *Don't* exclude from indexes links beginning with \"_\" BLR.\n"
         "-o      do old \"&nbsp;\" indents; else modern \"div em\".\n";
}

// The table covers a wrong number of names, an explicit "-?", a '?' within a name and unknown
// letters; "-A" shows that letters count case, since "-a" is an option. The two cases with '/'
// hold under either reading: "/?" is a request for help or a single name, and after "/i-" as an
// option the later "-o" would be a name, which again makes three.
TEST_F(TocmakerTest, UsageCases) {
  struct Case {
    std::vector<std::string> args;
    std::string root;
    int percent;
  } cases[] = {
      {{}, "vask", 35},
      {{"vaskhelp.htm"}, "vask", 35},
      {{"a.htm", "b.idx", "c"}, "vask", 35},
      {{"h.htm", "h.idx", "-?"}, "vask", 35},
      {{"h?.htm", "h.idx"}, "vask", 35},
      {{"-A", "h.htm", "h.idx"}, "vask", 35},
      {{"-x", "h.htm", "h.idx"}, "vask", 35},
      {{"-hxyz", "-p50", "-?"}, "xyz", 50},
      {{"-h-", "-p5", "/?"}, "vask", 35},
      // '/' starts a path here: three names.
      {{"/i-", "h.htm", "h.idx", "-o"}, "vask", 35},
  };
  for (const Case& c : cases) {
    auto r = run(c.args);
    EXPECT_EQ(r.status, 17);
    EXPECT_EQ(r.err, console_text(usage(c.root, c.percent)));
    EXPECT_EQ(r.out, "");
  }
  // The cases share one folder, so one look at the end shows that none of these runs got as far as
  // creating its index file.
  EXPECT_FALSE(exists("h.idx"));
  EXPECT_FALSE(exists("b.idx"));
}

// --help lists every option on standard output; -? keeps the short text.
TEST_F(TocmakerTest, HelpListsEveryOption) {
  const kittest::RunResult r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // The searches below take '\n' as the line end, so the console form of the output is undone
  // first.
  const std::string help = kittest::text_of_console(r.out);
  EXPECT_EQ(help.substr(0, help.find('\n') + 1), "tocmaker in_file out_file\n");
  for (const char* option :
       {"\n  -a ", "\n  -d- ", "\n  -i- ", "\n  -r ", "\n  -h[root] ", "\n  -tTitle ", "\n  -pPercent ",
        "\n  -o ", "\n  -nFile ", "\n  --strict ", "\n  --help ", "--version", "\n  -? "})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  // Its example names an anchor with underscores, as the manual asks.
  EXPECT_NE(help.find("<a name=\"Main_Screen\">"), std::string::npos);
  // The 6 is the length of name=" itself, so the substring runs from the first character of the
  // name up to its closing quote. For name="Main_Screen" found at 100, the name starts at 106, the
  // quote is at 117 and the length is 117 - 6 - 100 = 11.
  for (size_t at = help.find("name=\""); at != std::string::npos; at = help.find("name=\"", at + 1)) {
    const std::string name = help.substr(at + 6, help.find('"', at + 6) - at - 6);
    EXPECT_EQ(name.find(' '), std::string::npos) << name;
  }
  // Lines fit a terminal of 80 columns.
  for (size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
}

// --strict: every problem the run reports makes a failed run.
TEST_F(TocmakerTest, StrictEndsEveryReportedProblemWithOne) {
  // The third and fourth cases use the same help text: the id in front of the heading does not
  // count as its topic by default, but satisfies the run with -r. The last case has no id to fall
  // back on, so -r doesn't help there.
  struct Case {
    const char* what;
    std::string help;
    std::vector<std::string> options;
    int status;
  } cases[] = {
      {"topics", "<h1><a name=\"Intro\"></a></h1>", {}, 0},
      {"no headings, no topics", "<p>text</p>", {}, 0},
      {"headings, no topic", "<span id=\"x\"></span><h1>Intro</h1>", {}, 1},
      {"the same with -r", "<span id=\"x\"></span><h1>Intro</h1>", {"-r"}, 0},
      {"no anchors at all, -r", "<h1>Intro</h1>", {"-r"}, 1},
  };
  for (const Case& c : cases) {
    write("h.htm", c.help);
    // "--strict" has to stay at index 2, with the options of the case behind it, because the erase
    // further down removes it by position.
    std::vector<std::string> args{"h.htm", "h.idx", "--strict"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(run(args).status, c.status) << c.what;
    // The same command without "--strict" must succeed whatever the help text holds, which shows
    // that the status 1 above comes from that option and not from the problem alone.
    args.erase(args.begin() + 2);
    EXPECT_EQ(run(args).status, 0) << c.what;
  }
  // A help file that can't be opened is also a reported problem. Without "--strict" the same
  // message goes with status 0, as MissingHelpFileGivesEmptyIndexAndSuccess expects.
  const kittest::RunResult r = run({"nothere.htm", "h.idx", "--strict"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, console_text("couldn't open nothere.htm\n"));
}

// A "-" with no letter after it is neither a name nor an error: were it counted as a name there
// would be three, and the run would end with the usage text. The option between the two names must
// not disturb their order either.
TEST_F(TocmakerTest, LoneSwitchIsIgnoredAndNamesMixWithOptions) {
  write("h.htm", "<h1><a name=\"Intro\"></a></h1>");
  auto r = run({"-", "h.htm", "-i-", "h.idx"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(index_entries(), std::vector<std::string>{"Intro"});
}

// Where absolute paths begin with '/', they must not be taken for options. The header line repeats
// both names just as they were given, so the expected text is built from the full paths.
TEST_F(TocmakerTest, AbsolutePathsAreNames) {
  write("h.htm", "<h1><a name=\"Intro\"></a></h1>");
  std::string help = (dir / "h.htm").string(), idx = (dir / "h.idx").string();
  auto r = run({help, idx});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read("h.idx"),
            ";" + idx + ", created by tocmaker " + fixed_stamp + " from " + help + "\r\nIntro\r\n");
}

// If '-' still began options after "/h", "h.htm" would be the single name left and the run would
// end with the usage text instead of writing "-out.idx".
TEST_F(TocmakerTest, SlashArgumentSwitchesTheSwitchCharacter) {
  if (!kittest::slash_switches_options) GTEST_SKIP() << "'/' begins an absolute path here, never an option";
  write("h.htm", "<h1><a name=\"Intro\"></a></h1>");
  // "/h" asks for the frames version, and from there on '-' begins a name.
  auto r = run({"/h", "h.htm", "-out.idx"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(exists("-out.idx"));
  EXPECT_TRUE(exists("vaskfrm.htm"));
}

// The index is created but stays at zero bytes, without even the header line. A help file that
// opens but has no anchors does get the header, as IndexFileBytes shows, so the two outcomes can
// be told apart.
TEST_F(TocmakerTest, MissingHelpFileGivesEmptyIndexAndSuccess) {
  auto r = run({"nothere.htm", "h.idx"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, console_text("couldn't open nothere.htm\n"));
  EXPECT_TRUE(exists("h.idx"));
  EXPECT_EQ(read("h.idx"), "");

  // A folder exists under its name but can't be read as a help file, and must be reported like a
  // missing one. The empty h.idx of the first run is still there and doesn't stop the second.
  std::filesystem::create_directory(dir / "folder.htm");
  r = run({"folder.htm", "h.idx"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, console_text("couldn't open folder.htm\n"));
}

// These messages have no line end, so they are compared directly, without console_text. Each run
// fails at a later file than the index or at the index itself, and what h.idx holds afterwards
// shows how far the run came.
TEST_F(TocmakerTest, UnopenableOutputsEndWithThree) {
  write("h.htm", "<h1><a name=\"Intro\"></a></h1>");

  auto r = run({"h.htm", "no/such/dir/h.idx"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "couldn't open no/such/dir/h.idx for w.");

  r = run({"h.htm", "h.idx", "-nnope.num"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "couldn't open nope.num for r.");
  EXPECT_EQ(read("h.idx"), "");  // made before the check file failed

  // "-n" without a name still asks for the check, with an empty file name; that is why the message
  // has two blanks in a row.
  r = run({"h.htm", "h.idx", "-n"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "couldn't open  for r.");

  // The root is put in front of "frm.htm" as plain text, so a root ending in '/' names a folder,
  // here one that doesn't exist.
  r = run({"h.htm", "h.idx", "-hno/such/dir/"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "couldn't open no/such/dir/frm.htm for w.");
  // The header is in the index but "Intro" is not: the run stops at the frame page after the
  // header is written and before the entries are.
  EXPECT_EQ(read("h.idx"), std::string(";h.idx, created by tocmaker ") + fixed_stamp + " from h.htm\r\n");
}

// The check file lists "Other" and not "Intro", so the run has a line to report. Without that line
// nothing would go to standard output and the full device would go unnoticed.
TEST_F(TocmakerTest, UnwritableReportEndsWithThree) {
  write("h.htm", "<h1><a name=\"Intro\"></a></h1>");
  write("c.num", "Other=1\n");
  // The fixture's run() can't redirect standard output, so the program is started directly. The
  // fixed date is left out because no file contents are compared here.
  kittest::RunOptions options;
  options.cwd = dir.path();
  if (!kittest::full_device) GTEST_SKIP() << "no device on which every write fails";
  options.stdout_path = kittest::full_device;
  auto r = kittest::run_program(TOCMAKER_PATH, {"h.htm", "h.idx", "-nc.num"}, options);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, console_text("couldn't write standard output\n"));
}

// Opening a FIFO in the ordinary way waits until another process opens the other end. Nobody does
// so here, so a run that opened it that way would hang rather than fail an expectation. The FIFO
// serves in turn as help file, index file and check file, and each role keeps the status it has
// for a file that can't be opened.
TEST_F(TocmakerTest, SpecialFilesNeitherBlockNorExhaustMemory) {
  if (!kittest::has_fifos) GTEST_SKIP() << "no FIFOs in this file system, no endless device";
  write("h.htm", "<h1><a name=\"Intro\"></a></h1>");
  ASSERT_TRUE(kittest::make_fifo((dir / "f.htm").string()));
  // A FIFO opens as a missing file would, for every file tocmaker opens.
  auto r = run({"f.htm", "h.idx"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, console_text("couldn't open f.htm\n"));
  r = run({"h.htm", "f.htm"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "couldn't open f.htm for w.");
  r = run({"h.htm", "h.idx", "-nf.htm"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "couldn't open f.htm for r.");
  // A check file that never ends is the kit's out-of-memory case.
  r = run({"h.htm", "h.idx", "-n/dev/zero"});
  EXPECT_EQ(r.status, 7);
  EXPECT_EQ(r.err, "ran out of memory.");
}

// An output that is one of the run's inputs, under any name: the run says so
// and ends with status 3, and the input keeps its bytes.
TEST_F(TocmakerTest, OutputsThatAreInputsAreNeverWritten) {
  const std::string help = "<h1><a name=\"Intro\"></a></h1>";
  const std::string numbers = "Intro=1\r\n";
  write("h.htm", help);
  write("n.num", numbers);
  // The frame page is named root + "frm.htm" and the index page root + "idx.htm". So "-hhelp" aims
  // at helpfrm.htm, and a plain "-h", with the root "vask", aims at vaskidx.htm.
  write("helpfrm.htm", help);
  write("vaskidx.htm", numbers);
  // The folder has to exist for "sub/../h.htm" to lead back to h.htm on systems that resolve each
  // part of a path.
  std::filesystem::create_directory(dir / "sub");
  // A hard link is a second name of the same file, with no path in common to compare. The match
  // can be found only by asking whether both names lead to one file.
  std::filesystem::create_hard_link(dir / "h.htm", dir / "hard.idx");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"h.htm", "h.htm"}, "won't write h.htm as the index file: it is the help file h.htm.\n"},
      {{"h.htm", "sub/../h.htm"}, "won't write sub/../h.htm as the index file: it is the help file h.htm.\n"},
      {{"h.htm", "hard.idx"}, "won't write hard.idx as the index file: it is the help file h.htm.\n"},
      {{"h.htm", "n.num", "-nn.num"}, "won't write n.num as the index file: it is the check file n.num.\n"},
      // The help file named like a page of the frames version.
      {{"helpfrm.htm", "h.idx", "-hhelp"},
       "won't write helpfrm.htm as the frame page: it is the help file helpfrm.htm.\n"},
      {{"h.htm", "h.idx", "-h", "-nvaskidx.htm"},
       "won't write vaskidx.htm as the index page: it is the check file vaskidx.htm.\n"},
      // A page of the frames version named like the index file.
      {{"h.htm", "vaskfrm.htm", "-h"},
       "won't write vaskfrm.htm as the frame page: it is the index file vaskfrm.htm.\n"},
      // Names swapped: the help file is no index.
      {{"h.idx", "h.htm"}, "won't write h.htm as the index file: it holds something else, not an index.\n"},
  };
  // The inputs are written once, before the loop, and compared after each run, so damage done by
  // any case shows up at that case.
  for (const Case& c : cases) {
    const kittest::RunResult r = run(c.args);
    EXPECT_EQ(r.status, 3) << c.args[1];
    EXPECT_EQ(r.err, console_text(c.message)) << c.args[1];
    EXPECT_EQ(r.out, "") << c.args[1];
    EXPECT_EQ(read("h.htm"), help) << c.args[1];
    EXPECT_EQ(read("n.num"), numbers) << c.args[1];
    EXPECT_EQ(read("helpfrm.htm"), help) << c.args[1];
    EXPECT_EQ(read("vaskidx.htm"), numbers) << c.args[1];
  }
  // The index file of the swapped names was made by an earlier run: still an
  // index, so it is written again; so is an empty file.
  ASSERT_EQ(run({"h.htm", "h.idx"}).status, 0);
  ASSERT_EQ(run({"h.htm", "h.idx"}).status, 0);
  write("empty.idx", "");
  EXPECT_EQ(run({"h.htm", "empty.idx"}).status, 0);
  EXPECT_EQ(index_entries("empty.idx"), std::vector<std::string>{"Intro"});
}

// The link targets are relative and resolve from the folder that holds the links. Writing to
// link.idx, or to linkfrm.htm as the frame page of "-hlink", would follow the link and overwrite
// h.htm.
TEST_F(TocmakerTest, OutputsThatAreInputsThroughSymbolicLinks) {
  if (!kittest::has_symlinks) GTEST_SKIP() << "tests make no symbolic links here";
  write("h.htm", "<h1><a name=\"Intro\"></a></h1>");
  std::filesystem::create_symlink("h.htm", dir / "link.idx");
  std::filesystem::create_symlink("h.htm", dir / "linkfrm.htm");
  const kittest::RunResult r = run({"h.htm", "link.idx"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, console_text("won't write link.idx as the index file: it is the help file h.htm.\n"));
  EXPECT_EQ(run({"h.htm", "h.idx", "-hlink"}).status, 3);
  EXPECT_EQ(read("h.htm"), "<h1><a name=\"Intro\"></a></h1>");
}

// The values 10 and 90 are accepted, while 5 and 95 fall back to 35. The number is read up to the
// first character that doesn't fit, with a leading blank or sign allowed: "50x" gives 50 and "+30"
// gives 30, but "-20" is out of range and "xyz" holds no number, so both give 35.
TEST_F(TocmakerTest, PercentBounds) {
  write("h.htm", "<h1><a name=\"Intro\"></a></h1>");
  struct Case {
    const char* option;
    int percent;
  } cases[] = {{"-p5", 35},  {"-p95", 35},  {"-p", 35},    {"-pxyz", 35}, {"-p10", 10},
               {"-p90", 90}, {"-p50x", 50}, {"-p 20", 20}, {"-p+30", 30}, {"-p-20", 35}};
  for (const Case& c : cases) {
    auto r = run({"h.htm", "h.idx", "-h", c.option});
    ASSERT_EQ(r.status, 0) << c.option;
    EXPECT_NE(read("vaskfrm.htm").find("<frameset cols=\"" + std::to_string(c.percent) + "%,*\">"),
              std::string::npos)
        << c.option;
  }
}

// A pair of quotes around the title is removed, while an opening quote without a partner stays,
// unless it is the whole title. An empty "-t" gives an empty title, not the "Help" that a run
// without the option has.
TEST_F(TocmakerTest, TitleQuotesAndUnderscores) {
  write("h.htm", "<h1><a name=\"Intro\"></a></h1>");
  struct Case {
    const char* option;
    const char* title;
  } cases[] = {{"-t\"My_Help\"", "My Help"},
               {"-tMy_Help", "My Help"},
               {"-t\"", ""},
               {"-t\"Half", "\"Half"},
               {"-t", ""},
               {"-t\"\"", ""}};
  for (const Case& c : cases) {
    ASSERT_EQ(run({"h.htm", "h.idx", "-h", c.option}).status, 0);
    std::string title = std::string("<title>") + c.title + "</title>";
    // The line ends on both sides make the title fill its line, so leftover quotes or blanks would
    // fail the search. The index page indents it by two blanks, the frame page doesn't.
    EXPECT_NE(read("vaskfrm.htm").find("\r\n" + title + "\r\n"), std::string::npos) << c.option;
    EXPECT_NE(read("vaskidx.htm").find("\r\n  " + title + "\r\n"), std::string::npos) << c.option;
  }
}

// The last -h option decides: "-h-" after a root turns the frames version off altogether, without
// going back to "vask", and a root after "-h-" turns it on again.
TEST_F(TocmakerTest, FramesRootAndOff) {
  write("h.htm", "<h1><a name=\"Intro\"></a></h1>");
  ASSERT_EQ(run({"h.htm", "h.idx", "-hmyapp", "-h-"}).status, 0);
  EXPECT_FALSE(exists("myappfrm.htm"));
  EXPECT_FALSE(exists("vaskfrm.htm"));
  ASSERT_EQ(run({"h.htm", "h.idx", "-h-", "-hmanual", "-p50"}).status, 0);
  EXPECT_TRUE(exists("manualfrm.htm"));
  EXPECT_TRUE(exists("manualidx.htm"));
  EXPECT_NE(read("manualfrm.htm").find("<frame src=\"manualidx.htm\"> <frame src=\"h.htm\" name=\"help\">"),
            std::string::npos);
}

}  // namespace
