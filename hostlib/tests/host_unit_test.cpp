// The host library without the viewer: the control file's text, the
// viewer's number rule, the checks made before anything starts, and how
// requests, starts and waits behave with a stand-in viewer (a shell script
// that records how it was started and, when told, takes the control file as
// the viewer does).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/testsupport/run_program.h"

extern "C" {
#include "request.h"
#include "topicnumber.h"
}
#include <vaskhelp-host.hpp>

namespace fs = std::filesystem;
using kittest::read_file;
using kittest::TempDir;
using kittest::write_file;

namespace {

// Compares the whole text byte for byte, so the order of the keys, the CR LF ends and the absence
// of unset keys are checked together. The last two cases guard the step back to a '/': the shared
// bytes are "/h/ap" and "/a.", but helpdir has to be "/h/" and "/".
TEST(RequestText, KeysInTheViewersForm) {
  struct Case {
    const char* name;
    vh_request request;
    const char* text;
  };
  const Case cases[] = {
      {"topic only",
       {nullptr, nullptr, nullptr, 0, "Main Screen", 0},
       "[options]\r\npleasefind=Main Screen\r\n"},
      {"close only", {nullptr, nullptr, nullptr, 0, nullptr, 1}, "[options]\r\nclose=1\r\n"},
      {"files in one folder",
       {"/h/app/app.htm", "/h/app/app.idx", "/h/app/app.num", 0, "7", 0},
       "[options]\r\nhelpdir=/h/app/"
       "\r\nhelpname=app.htm\r\nhelpidx=app.idx\r\nhelpnumb=app.num\r\npleasefind=7\r\n"},
      {"files in two folders",
       {"/h/app/help/app.htm", "/h/app/index/app.idx", "/h/app/help/app.num", 0, nullptr, 1},
       "[options]\r\nhelpdir=/h/app/\r\nhelpname=help/app.htm\r\nhelpidx=index/app.idx\r\n"
       "helpnumb=help/app.num\r\nclose=1\r\n"},
      {"names sharing a prefix",
       {"/h/apple/a.htm", "/h/apricot/a.idx", "/h/apple/a.num", 0, "A", 0},
       "[options]\r\nhelpdir=/h/\r\nhelpname=apple/a.htm\r\nhelpidx=apricot/a.idx\r\nhelpnumb=apple/a.num\r\n"
       "pleasefind=A\r\n"},
      {"root folder",
       {"/a.htm", "/a.idx", "/a.num", 250, "A", 0},
       "[options]\r\nhelpdir=/\r\nhelpname=a.htm\r\nhelpidx=a.idx\r\nhelpnumb=a.num\r\ntimer_interval=250\r\n"
       "pleasefind=A\r\n"},
  };
  for (const Case& c : cases) {
    char* text = vh_request_text(&c.request);
    // Stops the test here, since making a std::string from a null pointer is undefined.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), c.text) << c.name;
    free(text);
  }
}

// Blanks are skipped even between digits, so "1 2" is 12, and a minus counts after the digits too,
// so "3-" is -3. 4294967297 is 2^32 + 1 and wraps to 1; 2147483648 is 2^31 and comes out as
// INT32_MIN. "0x10" stops at the x with 0 read so far.
TEST(TopicNumber, AsTheViewerReadsAFindRequest) {
  const std::pair<const char*, int32_t> cases[] = {
      {"Main Screen", 0},
      {"7", 7},
      {"3 Foo", 3},
      {" 12", 12},
      {"1 2", 12},
      {"-3", -3},
      {"3-", -3},
      {"4294967297", 1},
      {"2147483648", INT32_MIN},
      {"\xC3\x9C"
       "ber",
       0},
      {"0x10", 0},
      {"", 0},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(vh_topic_number(text), number) << text;
}

// The two long strings lie on either side of VH_LONGEST_VALUE. A quote at one end only, or inside
// the value, is no enclosing pair and passes.
TEST(ValueFits, OnlyValuesTheViewerReadsBackUnchanged) {
  const std::pair<std::string, int> cases[] = {
      {"Main Screen", 1},
      {"/a b/c.htm", 1},
      {" lead", 0},
      {"trail ", 0},
      {"tab\tin", 0},
      {"line\r\nbreak", 0},
      {"\"quoted\"", 0},
      {"'quoted'", 0},
      {"\"half", 1},
      {"it's", 1},
      {std::string(2047, 'x'), 1},
      {std::string(2048, 'x'), 0},
  };
  for (const auto& [value, fits] : cases) EXPECT_EQ(vh_value_fits(value.c_str()), fits) << value;
}

// A host with a stand-in viewer in a folder of its own, the help fixture,
// and the runtime folder in a temporary folder.
class HostTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Must be an absolute path, or vh_default_control_file falls back to the shared folder under
    // /tmp and control() names the wrong file.
    setenv("XDG_RUNTIME_DIR", runtime_.str().c_str(), 1);
    // The environment belongs to the whole test process, so a value set by an earlier test would
    // otherwise still be there.
    unsetenv("STANDIN_TAKES");
    // copy_file does not make missing folders, so this comes first.
    fs::create_directories(kit_ / "help");
    for (const char* name : {"myapp.htm", "myapp.idx", "myapp.num"})
      fs::copy_file(fs::path(HOSTLIB_FIXTURE) / name, kit_ / "help" / name);
    viewer_ = (kit_ / "vaskhelp").string();
    // Records "[arg]..." per start; with STANDIN_TAKES set it takes the
    // control file (relative names from its own folder) as a viewer would:
    // it waits for the file, then deletes it.
    write_file(
        viewer_,
        "#!/bin/sh\n"
        "{ for a in \"$@\"; do printf '[%s]' \"$a\"; done; echo; } >>'" +
            record() +
            "'\n"
            "[ -n \"$STANDIN_TAKES\" ] || exit 0\n"
            "case $2 in /*) ctl=$2 ;; *) ctl=$(dirname \"$0\")/$2 ;; esac\n"
            "for i in $(seq 1 500); do [ -e \"$ctl\" ] && { rm -f \"$ctl\"; exit 0; }; sleep 0.01; done\n");
    // The script is started through execve, which needs the execute bit.
    chmod(viewer_.c_str(), 0755);
  }

  // Kept in a folder of its own, so that recording a start adds nothing to the folders the host
  // works with.
  std::string record() const { return (records_ / "starts.txt").string(); }
  // One line per start, as the script ends each record with echo. No file yet means that nothing
  // has been recorded, not an error.
  std::vector<std::string> starts() const {
    std::vector<std::string> lines;
    if (!fs::exists(record())) return lines;
    std::ifstream in(record());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The starts recorded once there are at least n (or after ten seconds):
  // the stand-in records asynchronously.
  std::vector<std::string> startsWhenThereAre(size_t n) const {
    // On a timeout the starts found so far are returned, so the caller's comparison fails instead
    // of the test hanging. The steady clock is not moved when the system time is set.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (starts().size() < n && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return starts();
  }
  std::string help(const char* name) const { return (kit_ / "help" / name).string(); }
  // Follows from the title in host(): "MyApp Help" is lower-cased and its blank becomes '_'. The
  // two have to be changed together.
  std::string control() const { return (runtime_ / "vaskhelp-host" / "myapp_help.ini").string(); }
  // Sets the help file but no index or numbers file; folderRequest expects those to be found
  // beside it under the same base name.
  vaskhelp::Host host() {
    vaskhelp::Host h("MyApp Help");
    EXPECT_EQ(h.setViewer(viewer_), vaskhelp::Status::ok);
    EXPECT_EQ(h.setHelpFile(help("myapp.htm")), vaskhelp::Status::ok);
    return h;
  }
  // The three help files lie in one folder, so helpdir is that folder with its '/' and the names
  // are bare. The argument holds the lines that follow, each with its own CR LF.
  std::string folderRequest(const std::string& request) const {
    return "[options]\r\nhelpdir=" + (kit_ / "help").string() +
           "/\r\nhelpname=myapp.htm\r\nhelpidx=myapp.idx\r\nhelpnumb=myapp.num\r\n" + request;
  }

  // GoogleTest makes a new fixture object for each test, so every test gets its own folders and
  // sees no control file or record of another.
  TempDir runtime_, kit_, records_;
  std::string viewer_;
};

// Each row spoils one setting of a host that is otherwise complete, so the status can be traced to
// that setting. The message must also name the culprit or the reason.
TEST_F(HostTest, ChecksComeBeforeAnythingIsWrittenOrStarted) {
  using vaskhelp::Status;
  struct Case {
    const char* name;
    // A plain function pointer, which works because the lambdas capture nothing; the fixture is
    // passed in so that they can build paths in its folders.
    void (*setUp)(vaskhelp::Host&, const HostTest&);
    Status status;
    const char* messagePart;
  };
  const Case cases[] = {
      {"help file missing",
       [](vaskhelp::Host& h, const HostTest& t) { h.setHelpFile(t.help("missing.htm")); }, Status::noHelp,
       "missing.htm"},
      {"index file missing",
       [](vaskhelp::Host& h, const HostTest& t) { h.setIndexFile(t.help("other.idx")); }, Status::noIndex,
       "other.idx"},
      {"numbers file named and missing",
       [](vaskhelp::Host& h, const HostTest& t) { h.setNumbersFile(t.help("other.num")); }, Status::noNumbers,
       "other.num"},
      {"help file a folder", [](vaskhelp::Host& h, const HostTest& t) { h.setHelpFile(t.help("")); },
       Status::noHelp, "not a regular file"},
      {"control folder missing",
       [](vaskhelp::Host& h, const HostTest& t) { h.setControlFile(t.help("no/such/folder/c.ini")); },
       Status::noControl, "no/such/folder"},
      {"viewer missing", [](vaskhelp::Host& h, const HostTest& t) { h.setViewer(t.help("no-viewer")); },
       Status::noViewer, "no-viewer"},
      {"viewer not on PATH",
       [](vaskhelp::Host& h, const HostTest&) { h.setViewer("no-such-vaskhelp-viewer"); }, Status::noViewer,
       "not found on PATH"},
      {"help file with a backslash",
       [](vaskhelp::Host& h, const HostTest& t) { h.setHelpFile(t.help("a\\b.htm")); }, Status::badValue,
       "a\\b.htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each row, so that a spoiled setting does not carry over into the next.
    vaskhelp::Host h = host();
    c.setUp(h, *this);
    EXPECT_EQ(h.check(), c.status);
    EXPECT_NE(h.message().find(c.messagePart), std::string::npos) << h.message();
    EXPECT_EQ(h.showTopic("Main Screen"), c.status);
    EXPECT_EQ(h.showNumber(10), c.status);
    // For the missing control folder the table makes no claim about start(); in the other rows it
    // must fail with the same status as the check.
    if (c.status != Status::noControl) {
      EXPECT_EQ(h.start(), c.status);
    }
    EXPECT_FALSE(fs::exists(control()));
    EXPECT_FALSE(h.isRunning());
  }
  // Looked at once after the whole table: a start in any row would have added to the same record.
  EXPECT_TRUE(starts().empty());
}

TEST_F(HostTest, ValuesTheViewerCannotBeGivenAreRefused) {
  using vaskhelp::Status;
  vaskhelp::Host h = host();
  // Read by the viewer's rule, "3 Steps" gives 3: the blank is skipped and the S ends the number.
  // Sent as a topic text it would ask for topic number 3, so it has to be refused.
  EXPECT_EQ(h.showTopic("3 Steps"), Status::badValue);
  EXPECT_NE(h.message().find("topic number 3"), std::string::npos) << h.message();
  // vh_value_fits accepts an empty string, so refusing the empty topic takes a check beyond that
  // one.
  for (const char* topic : {"", "   ", "\"Main Screen\"", "line\nbreak"})
    EXPECT_EQ(h.showTopic(topic), Status::badValue) << topic;
  // A find value asks for a number only when it is greater than 0, so 0 and -4 could not be sent
  // as topic numbers.
  EXPECT_EQ(h.showNumber(0), Status::badValue);
  EXPECT_EQ(h.showNumber(-4), Status::badValue);
  EXPECT_EQ(h.setPollInterval(3), Status::badValue);
  // One character, none, and a control character. The viewer is set to one that works, which
  // leaves the title as the reason for the refusal.
  for (const char* title : {"M", "", "Tab\tTitle"}) {
    vaskhelp::Host shortTitle(title);
    shortTitle.setViewer(viewer_);
    EXPECT_EQ(shortTitle.start(), Status::badValue) << title;
    EXPECT_EQ(shortTitle.showTopic("Main Screen"), Status::badValue) << title;
  }
  EXPECT_FALSE(fs::exists(control()));
  EXPECT_TRUE(starts().empty());
}

// The order matters: a viewer started first could look for a request that is missing or half
// written.
TEST_F(HostTest, ARequestIsWrittenWholeThenTheViewerStarted) {
  vaskhelp::Host h = host();
  h.setAutostart(true);
  // The stand-in ends at once without taking the file: the request stays.
  EXPECT_EQ(h.showTopic("  Main Screen ", 0), vaskhelp::Status::pending);
  // The blanks around the topic are gone. Left in place, they would make the value one that
  // vh_value_fits refuses.
  EXPECT_EQ(read_file(control()), folderRequest("pleasefind=Main Screen\r\n"));
  // Title blanks as underscores; the control file by its absolute path.
  EXPECT_EQ(startsWhenThereAre(1), std::vector<std::string>{"[MyApp_Help][" + control() + "]"});
  // The runtime folder is the user's alone, and holds nothing else.
  struct stat info {};
  ASSERT_EQ(stat((runtime_ / "vaskhelp-host").c_str(), &info), 0);
  // The mask drops the file type bits from st_mode and leaves the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // Exactly one entry, the control file, so writing a request must leave no helper file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(runtime_ / "vaskhelp-host"), fs::directory_iterator()), 1);
}

TEST_F(HostTest, ALaterRequestReplacesOneNotTakenYet) {
  vaskhelp::Host h = host();
  // With no viewer started, nothing takes the file between the calls, and each request can be read
  // back.
  h.setAutostart(false);
  h.setPollInterval(50);
  EXPECT_EQ(h.showTopic("Main Screen"), vaskhelp::Status::pending);
  EXPECT_EQ(h.showNumber(20), vaskhelp::Status::pending);
  // The file is replaced, not added to: "Main Screen" is gone. A topic number goes under the same
  // key as a topic text, as decimal digits.
  EXPECT_EQ(read_file(control()), folderRequest("timer_interval=50\r\npleasefind=20\r\n"));
  EXPECT_EQ(h.close(), vaskhelp::Status::pending);
  // The close request drops the find line but keeps the interval, which is a setting of the host
  // and not of one request.
  EXPECT_EQ(read_file(control()), folderRequest("timer_interval=50\r\nclose=1\r\n"));
  EXPECT_TRUE(starts().empty());
}

TEST_F(HostTest, AControlFileInTheViewersFolderIsGivenByItsName) {
  // The viewer resolves a bare name against its own folder: the same file.
  vaskhelp::Host h("Appdemo1 Help");
  h.setViewer(viewer_);
  h.setControlFile((kit_ / "appdemo1.ini").string());
  EXPECT_EQ(h.start(), vaskhelp::Status::ok);
  startsWhenThereAre(1);
  // Elsewhere it is the absolute path.
  const std::string elsewhere = (records_ / "appdemo1.ini").string();
  h.setControlFile(elsewhere);
  EXPECT_EQ(h.start(), vaskhelp::Status::ok);
  EXPECT_EQ(startsWhenThereAre(2), (std::vector<std::string>{"[Appdemo1_Help][appdemo1.ini]",
                                                             "[Appdemo1_Help][" + elsewhere + "]"}));
}

TEST_F(HostTest, TakenRequestsReportOk) {
  // Has to be set before the viewer starts: vh_start_process hands this process's environment to
  // the program. The script then looks for the file up to 500 times, sleeping 0.01 s between
  // looks.
  setenv("STANDIN_TAKES", "1", 1);
  vaskhelp::Host h = host();
  EXPECT_EQ(h.showTopic("Main Screen", 10000), vaskhelp::Status::ok);
  EXPECT_FALSE(fs::exists(control()));
  EXPECT_EQ(h.wait(0), vaskhelp::Status::ok);  // nothing left to take
}

TEST_F(HostTest, AViewerThatEndsWithoutTakingIsStartedOnceMoreThenReported) {
  vaskhelp::Host h = host();
  h.setPollInterval(20);  // a short grace for another program's viewer
  EXPECT_EQ(h.showTopic("Settings", -1), vaskhelp::Status::ended);
  EXPECT_NE(h.message().find(control()), std::string::npos) << h.message();
  EXPECT_EQ(starts().size(), 2u);
  // The topic request stays for the next viewer.
  EXPECT_TRUE(fs::exists(control()));
}

// The steps build on each other. The first close must come before any start, and the last one
// needs the start in between, because the expected status depends on whether this host has had a
// viewer.
TEST_F(HostTest, ACloseRequestIsNotLeftForTheNextViewer) {
  vaskhelp::Host h = host();
  h.setPollInterval(20);
  // No viewer of this host's ever ran: nobody took it within the grace.
  EXPECT_EQ(h.close(-1), vaskhelp::Status::ended);
  EXPECT_FALSE(fs::exists(control()));
  // A close request not waited for stays, and the next start removes it.
  EXPECT_EQ(h.close(0), vaskhelp::Status::pending);
  EXPECT_TRUE(fs::exists(control()));
  // A close request still lying there would be taken by the new viewer, which would then close
  // straight away.
  EXPECT_EQ(h.start(), vaskhelp::Status::ok);
  EXPECT_FALSE(fs::exists(control()));
  // After a viewer of this host's ended, a close request is done at once.
  EXPECT_EQ(h.close(-1), vaskhelp::Status::ok);
  EXPECT_FALSE(fs::exists(control()));
}

TEST_F(HostTest, StartRemovesOnlyRequestsLeftByEarlierRuns) {
  fs::create_directories(runtime_ / "vaskhelp-host");
  write_file(control(), "[options]\r\nclose=1\r\n");  // an earlier run's
  timespec past{};
  clock_gettime(CLOCK_REALTIME, &past);
  // Puts the file a minute back, clearly before the host made below. Without this the two times
  // would be almost equal and would not stand for an earlier run.
  past.tv_sec -= 60;
  const timespec times[2] = {past, past};
  // Sets both the access and the modification time. The path is absolute, so AT_FDCWD has no
  // effect on it.
  utimensat(AT_FDCWD, control().c_str(), times, 0);
  {
    vaskhelp::Host h = host();
    EXPECT_EQ(h.start(), vaskhelp::Status::ok);
    EXPECT_FALSE(fs::exists(control()));
  }
  // Must be made before the next file is written, since a file older than the host counts as left
  // by an earlier run and would be removed.
  vaskhelp::Host h = host();
  h.setAutostart(false);
  // Written after this host was made (another program's): kept.
  write_file(control(), "[options]\r\npleasefind=Welcome\r\n");
  EXPECT_EQ(h.start(), vaskhelp::Status::ok);
  EXPECT_EQ(read_file(control()), "[options]\r\npleasefind=Welcome\r\n");
  // This host's own topic request: kept for the new viewer.
  EXPECT_EQ(h.showTopic("Settings"), vaskhelp::Status::pending);
  EXPECT_EQ(h.start(), vaskhelp::Status::ok);
  // The host's own request has replaced the other program's, and the start in between has left it
  // alone.
  EXPECT_EQ(read_file(control()), folderRequest("pleasefind=Settings\r\n"));
}

TEST_F(HostTest, RunningFollowsTheViewersProcess) {
  const std::string pidFile = (records_ / "pid").string();
  // The process id is written under another name and then moved into place, so the test cannot
  // read a half-written file. exec keeps the shell's process id, which makes $$ the id of the
  // sleep, and the sleep ends by itself after 30 seconds if the test stops early.
  write_file(viewer_, "#!/bin/sh\necho $$ >'" + pidFile + ".new'\nmv '" + pidFile + ".new' '" + pidFile +
                          "'\nexec sleep 30\n");
  vaskhelp::Host h = host();
  EXPECT_FALSE(h.isRunning());
  EXPECT_EQ(h.start(), vaskhelp::Status::ok);
  // True without any waiting: vh_start_process returns success only after the report pipe has
  // closed without an exec error.
  EXPECT_TRUE(h.isRunning());
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(pidFile) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // std::stoi stops at the newline that echo adds. If the signal cannot be sent, the wait below
  // would be pointless, hence ASSERT.
  ASSERT_EQ(kill(std::stoi(read_file(pidFile)), SIGKILL), 0);
  deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The process does not vanish the moment kill returns, so its end is polled for, with a limit.
  while (h.isRunning() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(h.isRunning());
}

TEST_F(HostTest, AProgramThatCannotRunIsReported) {
  // The viewer's file is there, so looking for it finds nothing wrong; it is execve that fails,
  // because the interpreter in the first line does not exist. That error comes back through the
  // report pipe and becomes startFailed.
  write_file(viewer_, "#!/no/such/interpreter\n");
  vaskhelp::Host h = host();
  EXPECT_EQ(h.start(), vaskhelp::Status::startFailed);
  EXPECT_NE(h.message().find(viewer_), std::string::npos) << h.message();
  EXPECT_FALSE(h.isRunning());
}

}  // namespace
