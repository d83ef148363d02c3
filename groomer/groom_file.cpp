#include "groomer/groom_file.h"

#include <cstdio>
#include <cstdlib>

#include "common/messages.h"
#include "common/platform.h"
#include "common/tempnames.h"
#include "groomer/replace_file.h"
#include "groomer/rewrite_pass.h"

bool load_source(GroomRun& run, const std::string& path) {
  run.source_loaded = false;
  FILE* in = platform_fopen(path.c_str(), "rb");
  if (!in) return false;
  std::string& bytes = run.source;
  bytes.clear();
  std::size_t used = 0;
  if (std::fseek(in, 0, SEEK_END) == 0) {
    const long size = std::ftell(in);
    if (size > 0) bytes.resize(static_cast<std::size_t>(size));
    std::rewind(in);
  }
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() < 65536 ? 65536 : bytes.size() * 2);
    const std::size_t got = std::fread(&bytes[used], 1, bytes.size() - used, in);
    used += got;
    if (got == 0) break;
  }
  bytes.resize(used);
  const bool ok = !std::ferror(in);
  std::fclose(in);
  run.source_loaded = ok;
  return ok;
}

std::string take_temp_name() {
  char* name = new_temp_name(temp_extension);
  std::string copy = name;
  std::free(name);
  return copy;
}

bool write_and_flush(FILE* f, const char* data, std::size_t size) {
  if (size && std::fwrite(data, 1, size, f) != size) return false;
  return platform_flush_to_disk(f);
}

namespace {

// Writes the rewrite output to a new temporary file and gives its name.
std::string write_output_to_temp(const GroomState& s) {
  const std::string temp = take_temp_name();
  FILE* out = nullptr;
  open_or_die(&out, temp.c_str(), "wb+");
  const bool written = write_and_flush(out, s.output.data(), s.out_pos);
  std::fclose(out);
  if (!written)
    complain(exit_fatal, "couldn't write %s (%s stays as it was)", temp.c_str(), s.path.c_str());
  return temp;
}

void print_trim_message(const GroomRun& run, const std::string& path) {
  std::printf(run.options.remove_empty_lines ? "Removed trailing spaces/emtpy lines from %s\n"
                                             : "Removed trailing spaces from %s\n",
              path.c_str());
  std::fflush(stdout);
}

// The end of the rewrite pass: the quote check, then replacing the file or
// leaving it.
void finish_rewrite(GroomRun& run, GroomState& s) {
  const GroomOptions& o = run.options;
  const std::string& path = s.path;
  if (s.quote_open && !o.reset_at_paragraph) {
    if (run.trimmed) commit_trim(run, path);
    const std::string temp = write_output_to_temp(s);
    if (o.has_debug_map) {
      const char* map = o.debug_map_name.c_str();
      std::remove(map);
      platform_move_file(temp.c_str(), map);
      complain(exit_fatal, "unbalanced quotes in %s (see %s)", path.c_str(), map);
    }
    complain(exit_fatal, "unbalanced quotes in %s (try -d option)", path.c_str());
  }
  if (o.has_debug_map) {
    // The output carries the quote map: the file itself stays untouched.
    if (o.keep_temps) write_output_to_temp(s);
    return;
  }
  if (s.changed) {
    const std::string temp = write_output_to_temp(s);
    replace_with_backup(run, path, temp);
    if (run.trimmed) print_trim_message(run, path);
    run.trimmed = false;
    std::printf("Updated %s\n", path.c_str());
    return;
  }
  if (run.trimmed) commit_trim(run, path);
  if (o.keep_temps) write_output_to_temp(s);
}

}  // namespace

void commit_trim(GroomRun& run, const std::string& path) {
  const std::string temp = take_temp_name();
  FILE* out = nullptr;
  open_or_die(&out, temp.c_str(), "w");
  const bool written = write_and_flush(out, run.trim_text.data(), run.trim_text.size());
  std::fclose(out);
  if (!written)
    complain(exit_fatal, "couldn't write %s (%s stays as it was)", temp.c_str(), path.c_str());
  replace_with_backup(run, path, temp);
  run.trimmed = false;
  print_trim_message(run, path);
}

std::string keep_output_for_inspection(GroomState& s) {
  if (s.run->trimmed) commit_trim(*s.run, s.path);
  return write_output_to_temp(s);
}

void groom_file(GroomRun& run, const std::string& path) {
  if (!run.source_loaded && !load_source(run, path)) {
    complain(0, "couldn't open %s", path.c_str());
    return;
  }
  GroomState s;
  s.run = &run;
  s.path = path;
  s.input.swap(run.source);
  s.output.swap(run.output);
  s.output.clear();
  s.output.reserve(s.input.size() + s.input.size() / 8 + 64);
  rewrite_pass(s);
  finish_rewrite(run, s);
  s.input.swap(run.source);
  s.output.swap(run.output);
  run.source_loaded = false;
}
