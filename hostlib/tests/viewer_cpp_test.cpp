// The C++ interface against the real viewer on a private X server
// (scripts/with-xvfb): requests made while the viewer starts, of which the
// last is shown, and a missing help file. The viewer's test probe
// (VASKHELP_PROBE) tells what it shows.
#include <vaskhelp-host.hpp>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "common/testsupport/run_program.h"

namespace {

using namespace std::chrono_literals;
// A viewer under Xvfb with a software-rendered web engine can take a while
// to come up on a busy machine: a bound, not an expectation.
constexpr int startDeadlineMs = 90000;
constexpr int deadlineMs = 20000;

bool eventually(const std::function<bool()>& condition, int limitMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("VASKHELP_PROBE", probe_.c_str(), 1); }

  // A field of the probe's one-line JSON object.
  std::string probeField(const std::string& name) const {
    std::ifstream in(probe_);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch match;
    const std::string all = text.str();
    if (!std::regex_search(all, match, std::regex("\"" + name + "\":\"?([^\",}]*)"))) return "";
    return match[1];
  }
  bool shows(const std::string& anchor) const {
    const std::string url = probeField("url");
    return url.size() >= anchor.size() && url.compare(url.size() - anchor.size(), anchor.size(), anchor) == 0;
  }

  kittest::TempDir dir_;
  std::string probe_ = (dir_ / "probe.json").string();
};

TEST_F(ViewerTest, RequestsDuringStartUpShowTheLastOne) {
  vaskhelp::Host help("Kritzel Help", HOSTLIB_FIXTURE "/myapp.htm");
  ASSERT_EQ(help.setViewer(VASKHELP_BINARY), vaskhelp::Status::ok);
  ASSERT_EQ(help.start(), vaskhelp::Status::ok);
  // The viewer is still starting: each request replaces the one before.
  EXPECT_EQ(help.showTopic("Main Screen"), vaskhelp::Status::pending);
  EXPECT_EQ(help.showTopic("Welcome"), vaskhelp::Status::pending);
  EXPECT_EQ(help.showNumber(20), vaskhelp::Status::pending);
  EXPECT_EQ(help.wait(startDeadlineMs), vaskhelp::Status::ok) << help.message();
  EXPECT_TRUE(eventually([&] { return shows("#Settings"); }, startDeadlineMs)) << probeField("url");
  EXPECT_EQ(probeField("caption"), "Kritzel Help");
  // The host's help, not the viewer's own.
  EXPECT_EQ(probeField("topics"), "3");
  EXPECT_TRUE(help.isRunning());

  // A second start while it runs: the running viewer comes forward, the new
  // one ends.
  const std::string first = probeField("pid");
  ASSERT_EQ(help.start(), vaskhelp::Status::ok);
  EXPECT_EQ(help.showTopic("Welcome", deadlineMs), vaskhelp::Status::ok) << help.message();
  EXPECT_TRUE(eventually([&] { return shows("#Welcome"); }, deadlineMs));
  EXPECT_EQ(probeField("pid"), first);

  // Moved, the object still steers the same viewer; closed, it ends.
  vaskhelp::Host moved = std::move(help);
  EXPECT_EQ(moved.close(deadlineMs), vaskhelp::Status::ok) << moved.message();
  EXPECT_TRUE(eventually([&] { return !moved.isRunning(); }, deadlineMs));
}

TEST_F(ViewerTest, AMissingHelpFileIsSaidBeforeAnythingStarts) {
  vaskhelp::Host help("Kritzel Help", HOSTLIB_FIXTURE "/missing.htm");
  help.setViewer(VASKHELP_BINARY);
  EXPECT_EQ(help.showTopic("Main Screen", deadlineMs), vaskhelp::Status::noHelp);
  EXPECT_EQ(help.message(), "help file " HOSTLIB_FIXTURE "/missing.htm: No such file or directory");
  EXPECT_EQ(help.start(), vaskhelp::Status::noHelp);
  EXPECT_FALSE(help.isRunning());
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(std::filesystem::exists(probe_));
}

}  // namespace
