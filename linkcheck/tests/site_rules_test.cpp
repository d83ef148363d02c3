// refscout -s on small trees of folders: references resolved as a browser
// resolves them, folder and root references, id marks, empty references
// and fragments, names that differ only in letter case, and the orphan
// search; and on a flat folder the same report as without -s.
#include <gtest/gtest.h>

#include "common/testsupport/platform_expect.h"
#include "linkcheck/tests/refscout_fixture.h"

namespace {

const std::string rule = "---------------\n";
const std::string checking = "(checking references....)\n";

// A help tree: pages in the current folder and in library/, pictures in
// _images/, a data file; some references lead nowhere.
struct TreeSite : Site {
  TreeSite() {
    add("index.html",
        "<h1 id=\"top\">Docs</h1>\n"                                                // 1
        "<a href=\"library/\"> <a href=\"library/#intro\"> <a href=\"library\">\n"  // 2
        "<a href=\"library/os.html#os.path\"> <a href=\"/license.html\"> <a href=\"/license.html#terms\">\n"  // 3
        "<a href=\"\"> <a href=\"#\"> <a href=\"#top\"> <a href=\"index.html#\">\n"                // 4
        "<a href=\"missing/\"> <a href=\"#nowhere\">\n"                                            // 5
        "<a href=\"library/os.html#nowhere\"> <a href=\"./library/../license.html\">\n"            // 6
        "<img src=\"_images/logo.png\"> <img src=\"/_images/logo.png\"> <img src=\"logo.png\">\n"  // 7
        "<a href=\"_images/\"> <a href=\"http://x.org/\"> <a href=\"mailto:m\">\n");               // 8
    add("license.html", "<h2 id=\"terms\">Terms</h2>\n");
    add("library/index.html",
        "<h1><a name=\"intro\"></a>Library</h1>\n"                                                     // 1
        "<a href=\"../index.html#top\"> <a href=\"./os.html\"> <a href=\"os.html#\">\n"                // 2
        "<a href=\"../whatsnew/changelog.html\"> <a href=\"../whatsnew/changelog.html#x\">\n"          // 3
        "<img src=\"../_images/logo.png\"> <img src=\"logo.png\">\n"                                   // 4
        "<a href=\"/license.html#gone\"> <a href=\"..\"> <a href=\"../library/\">\n"                   // 5
        "<a href=\"data/table.csv\"> <a href=\"data/table.csv#row2\"> <a href=\"data/gone.csv\">\n");  // 6
    add("library/os.html", "<section id=\"os.path\"><a href=\"..#top\"> <a href=\"../#top\"></section>\n");
    add("library/data/table.csv", "a,b\n");
    add("_images/logo.png", "png");
  }
};

TEST(RefscoutSiteRules, ReferencesResolvedAgainstTheirPage) {
  TreeSite site;
  kittest::RunResult r = site.refscout({"-c", "-s", "-u-", "*.html", "library/*.html"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, kittest::console_text(checking));
  EXPECT_EQ(r.out, kittest::console_text(
                       rule + complaint("index.html", 5, "couldn't find \"missing/\"") +
                       complaint("index.html", 5, "couldn't find \"index.html#nowhere\"") +
                       complaint("index.html", 6, "couldn't find \"library/os.html#nowhere\"") +
                       complaint("index.html", 7, "couldn't find graphics \"logo.png\"") +
                       complaint("library/index.html", 3, "couldn't find \"../whatsnew/changelog.html\"") +
                       complaint("library/index.html", 3, "couldn't find \"../whatsnew/changelog.html#x\"") +
                       complaint("library/index.html", 4, "couldn't find graphics \"logo.png\"") +
                       complaint("library/index.html", 5, "couldn't find \"/license.html#gone\"") +
                       complaint("library/index.html", 6, "couldn't find file \"data/gone.csv\"")));

  // A page that exists but was not scanned is not found, as without -s.
  r = site.refscout({"-c", "-s", "-u-", "*.html"});
  EXPECT_NE(r.out.find(kittest::console_text(complaint("index.html", 2, "couldn't find \"library/\""))),
            std::string::npos);
  EXPECT_NE(r.out.find(kittest::console_text(
                complaint("index.html", 3, "couldn't find \"library/os.html#os.path\""))),
            std::string::npos);
  // Addresses are passed over unless -h or -: asks for a complaint.
  r = site.refscout({"-c", "-s", "-u-", "-h", "-:", "index.html"});
  EXPECT_NE(
      r.out.find(kittest::console_text(complaint("index.html", 8, "don't understand \"http://x.org/\"") +
                                       complaint("index.html", 8, "don't understand \"mailto:m\""))),
      std::string::npos);
}

TEST(RefscoutSiteRules, IdMarksAndRecordsInTheReferenceFile) {
  TreeSite site;
  kittest::RunResult r = site.refscout({"-c", "-s", "-u-", "-d-", "library/os.html", "license.html"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(site.read("refscout~.txt"), "---------------\r\ncwd:   " + site.lower_cwd() +
                                            "\r\n"
                                            "---------------\r\nname:  library/os.html\r\n"
                                            "mark:  os.path line#<1>\r\n"
                                            "ref:   ..#top line#<1>\r\n"
                                            "ref:   ../#top line#<1>\r\n"
                                            "---------------\r\nname:  license.html\r\n"
                                            "mark:  terms line#<1>\r\n");
  // index.html was not scanned, so its mark cannot be found.
  EXPECT_EQ(r.out, kittest::console_text(rule + complaint("library/os.html", 1, "couldn't find \"..#top\"") +
                                         complaint("library/os.html", 1, "couldn't find \"../#top\"")));
}

TEST(RefscoutSiteRules, RootReferencesFromTheSiteRoot) {
  Site site;
  site.add("docs/index.html", "<a href=\"/guide.html\">\n");
  site.add("docs/guide.html", "<h2 id=\"g\">Guide</h2>\n");
  site.add("docs/sub/page.html", "\n<a href=\"/guide.html#g\"> <a href=\"/sub/page.html\">\n");
  const std::vector<std::string> patterns = {"docs/*.html", "docs/sub/*.html"};
  auto run = [&](const std::string& option) {
    std::vector<std::string> args = {"-c", "-u-", option};
    args.insert(args.end(), patterns.begin(), patterns.end());
    kittest::RunResult r = site.refscout(args);
    EXPECT_EQ(r.status, 0);
    return r.out;
  };
  EXPECT_EQ(run("-sdocs"), kittest::console_text(rule));
  EXPECT_EQ(run("-s" + site.dir.str() + "/docs/"), kittest::console_text(rule));
  EXPECT_EQ(run("-sdocs/sub/.."), kittest::console_text(rule));
  // The default root is the current folder, one above the site here.
  EXPECT_EQ(run("-s"),
            kittest::console_text(rule + complaint("docs/index.html", 1, "couldn't find \"/guide.html\"") +
                                  complaint("docs/sub/page.html", 2, "couldn't find \"/guide.html#g\"") +
                                  complaint("docs/sub/page.html", 2, "couldn't find \"/sub/page.html\"")));
}

TEST(RefscoutSiteRules, NamesThatDifferOnlyInCaseAreTwoFiles) {
  if (kittest::case_blind_names) GTEST_SKIP() << "FAQ.html and faq.html are one file here";
  Site site;
  site.add("FAQ.html", "<h2 id=\"upper\">FAQ</h2> <a href=\"#nowhere\">\n");
  site.add("faq.html", "<h2 id=\"lower\">faq</h2>\n");
  site.add("index.html",
           "<a href=\"FAQ.html#upper\"> <a href=\"faq.html#lower\">\n"  // 1: both found
           "<a href=\"faq.html#upper\"> <a href=\"FAQ.html#lower\">\n"  // 2: each in the other file
           "<a href=\"Faq.html#upper\">\n"                              // 3: no exact name: case-blind
           "<img src=\"Logo.gif\"> <img src=\"logo.gif\">\n"            // 4
           "<img src=\"LOGO.gif\">\n");                                 // 5
  site.add("Logo.gif", "");
  site.add("logo.gif", "");
  kittest::RunResult r = site.refscout({"-c", "-s", "-u-", "*.html"});
  EXPECT_EQ(r.out,
            kittest::console_text(rule + complaint("FAQ.html", 1, "couldn't find \"FAQ.html#nowhere\"") +
                                  complaint("index.html", 2, "couldn't find \"faq.html#upper\"") +
                                  complaint("index.html", 2, "couldn't find \"FAQ.html#lower\"")));

  // The case complaints hold the file part of a reference against the file
  // it found: only a name whose case matches no file is found case-blind.
  r = site.refscout({"-s", "-u-", "*.html"});
  auto c = [](int line, const std::string& text) { return complaint("index.html", line, text); };
  EXPECT_EQ(r.out,
            kittest::console_text(
                rule + complaint("FAQ.html", 1, "couldn't find \"FAQ.html#nowhere\"") +
                c(1, "upper case in \"FAQ.html#upper\"") + c(1, "upper case in file name \"FAQ.html\"") +
                c(2, "couldn't find \"faq.html#upper\"") + c(2, "upper case in \"FAQ.html#lower\"") +
                c(2, "upper case in file name \"FAQ.html\"") + c(2, "couldn't find \"FAQ.html#lower\"") +
                c(3, "upper case in \"Faq.html#upper\"") + c(3, "upper case in file name \"FAQ.html\"") +
                c(3, "case in \"Faq.html#upper\" differs from file name \"FAQ.html\"") +
                c(4, "upper case in \"Logo.gif\"") + c(4, "upper case in file name \"Logo.gif\"") +
                c(5, "upper case in \"LOGO.gif\"") + c(5, "upper case in file name \"Logo.gif\"") +
                c(5, "case in \"LOGO.gif\" differs from file name \"Logo.gif\"")));

  // The lookup that ends at a second record of the same lower-cased name
  // without -s finds each mark in its own file with -s.
  Site twins;
  twins.add("A.htm", "<a name=\"one\">");
  twins.add("a.htm", "<a name=\"two\">");
  twins.add("b.htm", "<a href=\"a.htm#one\"> <a href=\"a.htm#two\"> <a href=\"A.htm#one\">");
  EXPECT_EQ(twins.refscout({"-c", "-s", "-u-"}).out,
            kittest::console_text(rule + complaint("b.htm", 1, "couldn't find \"a.htm#one\"")));
}

TEST(RefscoutSiteRules, ALinkedFolderIsTheFolderItLinksTo) {
  if (!kittest::has_symlinks) GTEST_SKIP() << "no symbolic links for tests here";
  Site site;
  site.add("real/index.html", "<a href=\"/about.html\"> <a href=\"sub/p.html\">\n");
  site.add("real/about.html", "<h2 id=\"a\">About</h2>\n");
  site.add("real/sub/p.html", "<a href=\"../about.html#a\"> <a href=\"/index.html\">\n");
  std::filesystem::create_directory_symlink("real", site.dir / "alias");
  // Pages scanned under both names, the root named through the link.
  kittest::RunResult r =
      site.refscout({"-c", "-u-", "-s" + site.dir.str() + "/alias", "real/*.html", "alias/sub/*.html"});
  EXPECT_EQ(r.out, kittest::console_text(rule));
  r = site.refscout({"-c", "-u-", "-salias", "alias/*.html", "real/sub/*.html"});
  EXPECT_EQ(r.out, kittest::console_text(rule));
}

TEST(RefscoutSiteRules, PagesReachedThroughFolderReferencesAreMentioned) {
  Site site;
  site.add("index.html", "<h1 id=\"top\"></h1> <a href=\"sub/page.html\">\n");
  site.add("about.html", "nothing links here\n");
  site.add("sub/page.html", "<a href=\"/\"> <a href=\"../#top\">\n");
  const std::string unlinked = "(checking for unlinked *.htm*....)\n";
  kittest::RunResult r = site.refscout({"-c", "-s", "*.html", "sub/*.html"});
  EXPECT_EQ(r.out, kittest::console_text(rule + "Couldn't find \"about.html\" mentioned\n"));
  EXPECT_EQ(r.err, kittest::console_text(checking + unlinked));
  // Without -s nothing holds the name index.html.
  r = site.refscout({"-c", "*.html", "sub/*.html"});
  EXPECT_NE(r.out.find(kittest::console_text("Couldn't find \"index.html\" mentioned\n")), std::string::npos);

  // "./" in a page of the current folder reaches its index page too.
  Site flat;
  flat.add("index.html", "text\n");
  flat.add("page.html", "<a href=\"./\">\n");
  r = flat.refscout({"-c", "-s", "*.html"});
  EXPECT_EQ(r.out, kittest::console_text(rule + "Couldn't find \"page.html\" mentioned\n"));
}

// A flat folder of lower-case pages whose references hold no folder part
// that the page's folder would change, no empty reference or fragment, no
// query, no picture named like a page and no id: -s reports exactly what
// the run without it reports. Here the two that differ are a query (the
// file part is a page that was not scanned) and a picture named like a
// page (looked for).
TEST(RefscoutSiteRules, FlatFolderGivesTheSameReport) {
  Site site;
  site.add("index.htm",
           "<a name=\"top\" href=\"intro.htm\">\n<a href=\"#top\"> <a href=\"#nowhere\">\n"
           "<a href=\"doc.pdf\"> <a href=\"missing.pdf\"> <a href=\"a.htm?x=1\">\n"
           "<img src=\"pics/a.gif\"> <img src=\"page.htm\"> <img src=\"logo.gif\"> <a href=\"Sub/Pic.GIF\">\n"
           "<a href=\"http://x.org/\"> <a href=\"HTTP:y\"> <a href=\"https://z\"> <a href=\"mailto:m\">\n"
           "<a href=\"unscanned.htm\"> <a href=\"gone.htm#a\"> <img src=\"a%2Fb.gif\"> mentions b.zip\n");
  site.add("intro.htm", "<a name=\"top\"></a>\n<frame src=\"index.htm\"><body background=\"bg.jpg\">\n");
  site.add("doc.pdf", "pdf");
  site.add("Logo.gif", "gif");
  site.add("sub/pic.gif", "gif");
  site.add("unscanned.htm", "");
  site.add("orphan.htm", "");
  site.add("b.zip", "");
  site.add("c.exe", "");
  for (const std::vector<std::string>& options :
       std::vector<std::vector<std::string>>{{}, {"-c"}, {"-cu", "-a10"}, {"-r"}, {"-h", "-:"}}) {
    std::vector<std::string> plain = options;
    plain.insert(plain.end(), {"index.htm", "intro.htm"});
    std::vector<std::string> with_s = plain;
    with_s.push_back("-s");
    kittest::RunResult without = site.refscout(plain);
    kittest::RunResult with = site.refscout(with_s);
    EXPECT_EQ(with.status, without.status) << testing::PrintToString(options);
    // The report without -s, with the two complaints that -s makes
    // otherwise.
    std::string expected = without.out;
    auto replace = [&expected](const std::string& from, const std::string& to) {
      const std::size_t at = expected.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      expected.replace(at, from.size(), to);
    };
    const std::string query = "couldn't find file \"a.htm?x=1\"";
    replace(query, "couldn't find \"a.htm?x=1\"");
    // The picture's complaint follows its case complaints, if any, else
    // the complaint about the picture before it.
    const std::string picture = "couldn't find graphics \"pics/a.gif\"";
    const std::size_t line_start = expected.rfind('\n', expected.find(picture)) + 1;
    const std::string prefix = expected.substr(line_start, expected.find(picture) - line_start);
    const std::size_t case_line = expected.find("in \"page.htm\"");
    const std::size_t after =
        expected.find('\n', case_line == std::string::npos ? expected.find(picture) : case_line) + 1;
    expected.insert(after, prefix + "couldn't find graphics \"page.htm\"" + kittest::console_text("\n"));
    EXPECT_EQ(with.out, expected) << testing::PrintToString(options);
    EXPECT_EQ(with.err, without.err) << testing::PrintToString(options);
    EXPECT_NE(without.out.find("couldn't find"), std::string::npos);
  }
}

// Each rule of reading pages as a browser does, on a small site of its own:
// what -c -s reports.
TEST(RefscoutSiteRules, BrowserRulesOnePagePerRule) {
  using Files = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const char* rule;
    Files files;
    std::vector<std::string> patterns;
    std::string report;
  } cases[] = {
      {"single-quoted and unquoted values",
       {{"p.html", "<dt id='idx'>x</dt><a name=top2></a><a href='#idx'> <a href=#top2> <a href='#no'>\n"}},
       {"*.html"},
       complaint("p.html", 1, "couldn't find \"p.html#no\"")},
      {"percent escapes decoded before the disk is asked",
       {{"p.html", "<a href=\"A%20Basic.html\"> <a href=\"A%20Gone.html\"> <img src=\"b%2Bc.png\">\n"},
        {"A Basic.html", ""},
        {"b+c.png", ""}},
       {"*.html"},
       complaint("p.html", 1, "couldn't find \"A%20Gone.html\"")},
      {"a folder that is there is a target, its index page when it has one",
       {{"p.html",
         "<a href=\"/\"> <a href=\"sub/\"> <a href=\"sub\"> <a href=\"gone/\"> <a href=\"idx/#m\">\n"},
        {"sub/data.txt", ""},
        {"idx/index.html", "<h1 id=\"n\">x</h1>"}},
       {"*.html", "idx/*.html"},
       complaint("p.html", 1, "couldn't find \"gone/\"") +
           complaint("p.html", 1, "couldn't find \"idx/#m\"")},
      {"character references decoded",
       {{"p.html", "<a href=\"git&#45;x.html\"> <a href=\"a&amp;b.html\"> <a href=\"c&#x26;d.html\">\n"},
        {"git-x.html", ""},
        {"a&b.html", ""}},
       {"*.html"},
       complaint("p.html", 1, "couldn't find \"c&d.html\"")},
      {"a double quote in the text is text",
       {{"p.html", "<p>5\" long</p><a href=\"g7.html\">\n"}},
       {"*.html"},
       complaint("p.html", 1, "couldn't find \"g7.html\"")},
      {"every kind of reference",
       {{"p.html",
         "<link rel=stylesheet href=\"s.css\"><link rel=next href=\"n.html\"><script src=\"j.js\"></script>\n"
         "<form action=\"f.cgi\"><iframe src=\"i.html\"></iframe><q cite=\"c.html\">\n"
         "<img srcset=\"a.png 1x, b.png 2x\"><div style=\"background:url(bg.png)\"><video poster=\"v.jpg\">\n"
         "<style>p{background:url(st.png)}</style><object data=\"o.svg\"></object><embed src=\"e.swf\">\n"},
        {"a.png", ""},
        {"o.svg", ""}},
       {"*.html"},
       complaint("p.html", 1, "couldn't find file \"s.css\"") +
           complaint("p.html", 1, "couldn't find \"n.html\"") +
           complaint("p.html", 1, "couldn't find file \"j.js\"") +
           complaint("p.html", 2, "couldn't find file \"f.cgi\"") +
           complaint("p.html", 2, "couldn't find \"i.html\"") +
           complaint("p.html", 2, "couldn't find \"c.html\"") +
           complaint("p.html", 3, "couldn't find graphics \"b.png\"") +
           complaint("p.html", 3, "couldn't find graphics \"bg.png\"") +
           complaint("p.html", 3, "couldn't find graphics \"v.jpg\"") +
           complaint("p.html", 4, "couldn't find graphics \"st.png\"") +
           complaint("p.html", 4, "couldn't find file \"e.swf\"")},
      {"a ':' after the first '/', '?' or '#' is no scheme",
       {{"p.html",
         "<a href=\"a.html#x:y\"> <a href=\"a.html#x:z\"> <a href=\"d/e:f.html\"> <a href=\"mailto:m\">\n"},
        {"a.html", "<h1 id=\"x:y\">x</h1>"}},
       {"*.html"},
       complaint("p.html", 1, "couldn't find \"a.html#x:z\"") +
           complaint("p.html", 1, "couldn't find \"d/e:f.html\"")},
      {"a query is dropped before the disk is asked",
       {{"p.html",
         "<a href=\"a.html?x=1#m\"> <a href=\"?q\"> <img src=\"i.png?v=2\"> <a href=\"g.html?x\">\n"},
        {"a.html", "<h1 id=\"m\">x</h1>"},
        {"i.png", ""}},
       {"*.html"},
       complaint("p.html", 1, "couldn't find \"g.html?x\"")},
      {"#top is the top of the page; a fragment's escapes decoded",
       {{"p.html",
         "<h1 id=\"a b\">x</h1><a href=\"#top\"> <a href=\"#TOP\"> <a href=\"#a%20b\"> <a "
         "href=\"#a%20c\">\n"}},
       {"*.html"},
       complaint("p.html", 1, "couldn't find \"p.html#a%20c\"")},
      {"<base href> changes what references resolve against",
       {{"p.html", "<a href=\"q.html#m\"><base href=\"sub/\"> <a href=\"#m\"> <img src=\"x.png\">\n"},
        {"sub/q.html", "<h1 id=\"m\">x</h1>"},
        {"sub/index.html", "<h1 id=\"i\">x</h1>"},
        {"x.png", ""}},
       {"*.html", "sub/*.html"},
       complaint("p.html", 1, "couldn't find \"sub/#m\"") +
           complaint("p.html", 1, "couldn't find graphics \"x.png\"")},
      {"a base that is an address leads every reference off the site",
       {{"p.html", "<base href=\"http://x.org/\"><a href=\"gone.html\"> <img src=\"gone.png\">\n"}},
       {"*.html"},
       ""},
      {"a meta refresh is followed, whichever of its attributes comes first",
       {{"p.html",
         "<meta http-equiv=\"refresh\" content=\"0; URL=gone.html\">\n"
         "<meta content='5;url=\"q.html#m\"' HTTP-EQUIV=Refresh> <meta http-equiv=refresh content=\"3\">\n"
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
         "<meta name=\"refresh\" content=\"0; x.html\"> <meta http-equiv=\"refresh\" content=\"1, "
         "q.html#n\">\n"},
        {"q.html", "<h1 id=\"m\">x</h1>"}},
       {"*.html"},
       complaint("p.html", 1, "couldn't find \"gone.html\"") +
           complaint("p.html", 4, "couldn't find \"q.html#n\"")},
      {"a backslash is a slash, as in every http: and file: URL",
       {{"p.html",
         "<a href=\"\\\"> <a href=\"sub\\q.html#m\"> <a href=\"sub\\gone.html\"> <img src=\"sub\\x.png\">\n"
         "<a href=\"\\\\host\\share\\\"> <a href=\"a%5Cb.txt\"> <a href=\"sub\\q.html#\\m\">\n"},
        {"sub/q.html", "<h1 id=\"m\">x</h1>"},
        {"sub/x.png", ""}},
       {"*.html", "sub/*.html"},
       complaint("p.html", 1, "couldn't find \"sub\\gone.html\"") +
           complaint("p.html", 2, "couldn't find file \"a%5Cb.txt\"") +
           complaint("p.html", 2, "couldn't find \"sub\\q.html#\\m\"")},
      {"a picture is looked for whatever its name; an empty one is the page",
       {{"p.html", "<img src=\"pic.html\"> <img src=\"\"> <img src=\"#x\">\n"}},
       {"*.html"},
       complaint("p.html", 1, "couldn't find graphics \"pic.html\"")},
  };
  for (const auto& c : cases) {
    Site site;
    for (const auto& [name, content] : c.files) site.add(name, content);
    std::vector<std::string> args = {"-c", "-s", "-u-"};
    args.insert(args.end(), c.patterns.begin(), c.patterns.end());
    const kittest::RunResult r = site.refscout(args);
    EXPECT_EQ(r.status, 0) << c.rule;
    EXPECT_EQ(r.out, kittest::console_text(rule + c.report)) << c.rule;
  }
}

// The same link text in pages of other folders, with other bases or of
// other marks leads elsewhere: each page draws its own complaints, also
// where the check pass has met the link before, and the same complaint
// comes again for every page that holds the link. (A fragment of a folder
// without an index page, sub/b.html's "#m" through its base, is not
// looked for.)
TEST(RefscoutSiteRules, TheSameLinkInOtherPagesIsCheckedForEach) {
  Site site;
  site.add("a.html", "<h1 id=\"m\">a</h1> <a href=\"#m\"> <a href=\"b.html\"> <a href=\"x.html\">\n");
  site.add("b.html", "<a href=\"#m\"> <a href=\"b.html\"> <a href=\"x.html\">\n");
  site.add("sub/a.html", "<a href=\"#m\"> <a href=\"b.html\"> <a href=\"x.html\">\n");
  site.add("sub/b.html", "<base href=\"../\"><a href=\"b.html\"> <a href=\"#m\"> <a href=\"x.html\">\n");
  site.add("sub/c.html", "<base href=\"../a.html\"><a href=\"#m\"> <a href=\"\"> <a href=\"#n\">\n");
  site.add("sub/d.html", "<base href=\"http://x.org/\"><a href=\"#m\"> <a href=\"x.html\">\n");
  const kittest::RunResult r = site.refscout({"-c", "-s", "-u-", "*.html", "sub/*.html"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kittest::console_text(rule + complaint("a.html", 1, "couldn't find \"x.html\"") +
                                         complaint("b.html", 1, "couldn't find \"b.html#m\"") +
                                         complaint("b.html", 1, "couldn't find \"x.html\"") +
                                         complaint("sub/a.html", 1, "couldn't find \"sub/a.html#m\"") +
                                         complaint("sub/a.html", 1, "couldn't find \"x.html\"") +
                                         complaint("sub/b.html", 1, "couldn't find \"x.html\"") +
                                         complaint("sub/c.html", 1, "couldn't find \"../a.html#n\"")));
}

// Under -s the orphan search lists the files of every folder the patterns
// name, each folder once, and a file reached by any kind of reference is
// mentioned.
TEST(RefscoutSiteRules, OrphansOfEveryFolderThePatternsName) {
  Site site;
  site.add("index.html", "<a href=\"lib/a.html\"> <link rel=icon href=\"img/i.png\">\n");
  site.add("lib/a.html",
           "<img srcset=\"../img/x%20y.png 2x\"> <div style=\"background: url(../img/bg.gif)\"> <a "
           "href=\"..\">\n");
  site.add("lib/b.html", "no one links here\n");
  site.add("img/i.png", "");
  site.add("img/x y.png", "");
  site.add("img/bg.gif", "");
  site.add("img/lone.gif", "");
  site.add("other/c.html", "a folder no pattern names\n");
  const kittest::RunResult r =
      site.refscout({"-c", "-s", "*.html", "lib/*.html", "./lib/*.htm", "img/*.html"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kittest::console_text(rule + "Couldn't find \"lib/b.html\" mentioned\n" +
                                         "Couldn't find \"img/lone.gif\" mentioned\n"));
  EXPECT_EQ(r.err, kittest::console_text(
                       "no ./lib/*.htm\nno img/*.html\n" + checking + "(checking for unlinked *.htm*....)\n" +
                       "(checking for unlinked *.gif....)\n" + "(checking for unlinked *.png....)\n"));
  // Without -s only the current folder's files are candidates.
  const kittest::RunResult flat = site.refscout({"-c", "*.html", "lib/*.html", "img/*.html"});
  EXPECT_EQ(flat.out, kittest::console_text(rule + "Couldn't find \"index.html\" mentioned\n"));
}

// The frame page of a frames version that tocmaker wrote is an entry page:
// no page links it, and the orphan search does not list it under -s.
TEST(RefscoutSiteRules, TheFramesVersionIsNoOrphan) {
  Site site;
  site.add("help.htm", "<h1><a name=\"Intro\"></a>Intro</h1>\n");
  const std::string frame_page =
      "<html>\r\n<head>\r\n<title>Help</title>\r\n</head>\r\n<frameset cols=\"35%,*\">\r\n"
      "  <frame src=\"vaskidx.htm\"> <frame src=\"help.htm\" name=\"help\">\r\n  <noframe>\r\n"
      "<a href=\"help.htm#Intro\">Intro</a><br>\r\n  </noframe>\r\n</frameset>\r\n</html>\r\n";
  site.add("vaskfrm.htm", frame_page);
  site.add("vaskidx.htm",
           "<html>\r\n<body>\r\n<a href=\"help.htm#Intro\">Intro</a><br>\r\n</body>\r\n</html>\r\n");
  // Another page that looks almost like one is listed.
  site.add("other.htm",
           "<html>\r\n<head>\r\n<title>Help</title>\r\n</head>\r\n<frameset rows=\"35%,*\">\r\n"
           "  <frame src=\"help.htm\"> <frame src=\"help.htm\" name=\"help\">\r\n");
  kittest::RunResult r = site.refscout({"-c", "-s", "--strict"});
  EXPECT_EQ(r.out, kittest::console_text(rule + "Couldn't find \"other.htm\" mentioned\n"));
  EXPECT_EQ(r.status, 1);
  std::filesystem::remove(site.dir / "other.htm");
  r = site.refscout({"-c", "-s", "--strict"});
  EXPECT_EQ(r.out, kittest::console_text(rule));
  EXPECT_EQ(r.status, 0);
  // Without -s the frame page is listed, as the flat-folder run lists it.
  r = site.refscout({"-c"});
  EXPECT_EQ(r.out, kittest::console_text(rule + "Couldn't find \"vaskfrm.htm\" mentioned\n"));
}

// Pages that no page links by design are named with --entry and are then
// no unused files under -s, wherever they lie and however they are named.
TEST(RefscoutSiteRules, EntryPagesAreNoOrphans) {
  Site site;
  site.add("index.html", "<a href=\"docs/a.html\">\n");
  site.add("docs/a.html", "<a href=\"start.html\">\n");
  site.add("docs/start.html", "\n");
  site.add("docs/other.html", "<a href=\"a.html\">\n");
  const std::vector<std::string> patterns = {"*.html", "docs/*.html"};
  auto unused = [&](std::vector<std::string> args) {
    args.insert(args.end(), patterns.begin(), patterns.end());
    return site.refscout(args).out;
  };
  EXPECT_EQ(unused({"-c", "-s"}), kittest::console_text(rule + "Couldn't find \"index.html\" mentioned\n" +
                                                        "Couldn't find \"docs/other.html\" mentioned\n"));
  EXPECT_EQ(unused({"-c", "-s", "--entry=index.html", "--entry=./docs/../docs/other.html"}),
            kittest::console_text(rule));
  // Without -s the option changes nothing.
  EXPECT_NE(unused({"-c", "--entry=index.html"})
                .find(kittest::console_text("Couldn't find \"index.html\" mentioned\n")),
            std::string::npos);
}

}  // namespace
