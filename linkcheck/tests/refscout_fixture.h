// A small site in a temporary folder and runs of the real refscout in it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/testsupport/run_program.h"

struct Site {
  kittest::TempDir dir;

  void add(const std::string& name, const std::string& content) const {
    std::filesystem::path path = dir / name;
    std::filesystem::create_directories(path.parent_path());
    kittest::write_file(path, content);
  }
  std::string read(const std::string& name) const { return kittest::read_file(dir / name); }
  bool has(const std::string& name) const { return std::filesystem::exists(dir / name); }

  kittest::RunResult refscout(const std::vector<std::string>& args,
                              const std::string& program = REFSCOUT_PATH) const {
    kittest::RunOptions options;
    options.cwd = dir.path();
    return kittest::run_program(program, args, options);
  }

  // The current folder as the opening record writes it.
  std::string lower_cwd() const {
    std::string text = std::filesystem::canonical(dir.path()).string();
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return text;
  }
};

// One complaint line with the default look: "<file> (<line>): ", blanks up to
// the indent, the text.
inline std::string complaint(const std::string& file, int line, const std::string& text, int indent = 25) {
  std::string prefix = file + " (" + std::to_string(line) + "): ";
  if (int(prefix.size()) < indent) prefix.append(std::size_t(indent) - prefix.size(), ' ');
  return prefix + text + "\n";
}
