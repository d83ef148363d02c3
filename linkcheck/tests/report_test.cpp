// refscout's report in the forms editors and CI read (--format=gnu, json),
// --help, and the JSON strings of the report.
#include <gtest/gtest.h>

#include "common/testsupport/platform_expect.h"
#include "linkcheck/report_writer.h"
#include "linkcheck/tests/refscout_fixture.h"

namespace {

using kittest::console_text;

// A page with a dead link, a dead picture and a case complaint, and a file
// nobody mentions.
struct ReportSite : Site {
  ReportSite() {
    add("index.htm", "<a href=\"gone.htm\">\n<img src=\"Pic.gif\"> <a href=\"#top\"> index.htm\n");
    add("pic.gif", "");
    add("lone.zip", "");
  }
};

TEST(RefscoutReport, GnuFormForEditorsAndCi) {
  ReportSite site;
  kittest::RunResult r = site.refscout({"--format=gnu"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, console_text("index.htm:1: couldn't find \"gone.htm\"\n"
                                "index.htm:2: upper case in \"Pic.gif\"\n"
                                "index.htm:2: case in \"Pic.gif\" differs from file name \"pic.gif\"\n"
                                "index.htm:2: couldn't find \"index.htm#top\"\n"
                                "lone.zip:1: Couldn't find \"lone.zip\" mentioned\n"));
  // The same findings as the plain report, and --strict counts them.
  kittest::RunResult plain = site.refscout({"--format=gnu", "--format=plain", "--strict"});
  EXPECT_EQ(plain.status, 1);
  EXPECT_EQ(plain.out,
            console_text("---------------\n" + complaint("index.htm", 1, "couldn't find \"gone.htm\"") +
                         complaint("index.htm", 2, "upper case in \"Pic.gif\"") +
                         complaint("index.htm", 2, "case in \"Pic.gif\" differs from file name \"pic.gif\"") +
                         complaint("index.htm", 2, "couldn't find \"index.htm#top\"") +
                         "Couldn't find \"lone.zip\" mentioned\n"));
}

TEST(RefscoutReport, JsonLinesOneObjectAFinding) {
  ReportSite site;
  kittest::RunResult r = site.refscout({"--format=json", "-c", "-oreport.json"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  // The file is written as text, its lines ended by CR LF.
  EXPECT_EQ(site.read("report.json"),
            "{\"page\":\"index.htm\",\"line\":1,\"kind\":\"link\",\"reference\":\"gone.htm\","
            "\"problem\":\"couldn't find \\\"gone.htm\\\"\"}\r\n"
            "{\"page\":\"index.htm\",\"line\":2,\"kind\":\"link\",\"reference\":\"#top\","
            "\"problem\":\"couldn't find \\\"index.htm#top\\\"\"}\r\n"
            "{\"page\":\"lone.zip\",\"line\":null,\"kind\":\"unused\",\"reference\":null,"
            "\"problem\":\"Couldn't find \\\"lone.zip\\\" mentioned\"}\r\n");
  // A picture under the site rules.
  Site pictures;
  pictures.add("p.html", "<img src='no.png'>\n");
  r = pictures.refscout({"--format=json", "-s", "-u-", "*.html"});
  EXPECT_EQ(r.out,
            console_text("{\"page\":\"p.html\",\"line\":1,\"kind\":\"picture\",\"reference\":\"no.png\","
                         "\"problem\":\"couldn't find graphics \\\"no.png\\\"\"}\n"));
}

TEST(RefscoutReport, JsonStrings) {
  const struct {
    std::string text, json;
  } cases[] = {
      {"plain", "\"plain\""},
      {"a \"q\" \\ b", "\"a \\\"q\\\" \\\\ b\""},
      {std::string("\t\n\x01\x1f", 4), "\"\\u0009\\u000a\\u0001\\u001f\""},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
      // Bytes that are no UTF-8: each becomes U+FFFD.
      {"a\xe9z", "\"a\xef\xbf\xbdz\""},
      {"\xc3", "\"\xef\xbf\xbd\""},
      {"\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                                  // overlong
      {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},                  // a surrogate
      {"\xf4\x90\x80\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},  // past U+10FFFF
      {"", "\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(json_string(c.text), c.json) << c.text;
}

TEST(RefscoutReport, HelpListsEveryOption) {
  Site site;
  kittest::RunResult r = site.refscout({"--help"});
  EXPECT_EQ(r.status, 0);
  const std::string help = kittest::text_of_console(r.out);
  for (const char* option : {"-o<file>", "-a<n>",        "-i<file>",      "-d-",
                             "-h ",      "-: ",          "-cl",           "-cu",
                             "-c ",      "-u-",          "-r ",           "-s[root]",
                             "--entry=", "--format=gnu", "--format=json", "--format=plain",
                             "--strict", "--help",       "--version",     "-?"})
    EXPECT_NE(help.find(std::string("  ") + option), std::string::npos) << option;
  // -? keeps the original usage text and status.
  r = site.refscout({"-?"});
  EXPECT_EQ(r.status, 17);
  EXPECT_EQ(kittest::text_of_console(r.out).substr(0, 23), "refscout [afn [afn...]\n");
  EXPECT_EQ(r.out.find("--format"), std::string::npos);
}

}  // namespace
