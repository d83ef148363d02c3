// Runs the built tocmaker in a fresh folder with a fixed date stamp.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testsupport/run_program.h"

// Thursday 3/29/07 11:02 pm, in UTC.
inline constexpr const char* fixed_epoch = "1175209320";
inline constexpr const char* fixed_stamp = "Thursday 3/29/07 11:02 pm";

class TocmakerTest : public testing::Test {
 protected:
  kittest::RunResult run(const std::vector<std::string>& args) {
    kittest::RunOptions options;
    options.cwd = dir.path();
    options.env["SOURCE_DATE_EPOCH"] = fixed_epoch;
    return kittest::run_program(TOCMAKER_PATH, args, options);
  }
  void write(const std::string& name, const std::string& bytes) { kittest::write_file(dir / name, bytes); }
  std::string read(const std::string& name) { return kittest::read_file(dir / name); }
  bool exists(const std::string& name) { return std::filesystem::exists(dir / name); }

  // The index lines after the header, each without its CR LF.
  std::vector<std::string> index_entries(const std::string& name = "h.idx") {
    std::string text = read(name);
    std::vector<std::string> lines;
    size_t pos = text.find("\r\n");
    if (pos == std::string::npos) return lines;
    pos += 2;
    while (pos < text.size()) {
      size_t end = text.find("\r\n", pos);
      lines.push_back(text.substr(pos, end - pos));
      pos = end + 2;
    }
    return lines;
  }

  kittest::TempDir dir;
};
