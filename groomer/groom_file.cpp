#include "groomer/groom_file.h"

#include <cstdio>
#include <cstdlib>

#include "common/messages.h"
#include "common/platform.h"
#include "common/tempnames.h"
#include "groomer/replace_file.h"
#include "groomer/rewrite_pass.h"

bool read_whole_stream(FILE* f, std::string& bytes) {
  bytes.clear();
  char chunk[1 << 16];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, got);
  return !std::ferror(f);
}

bool write_and_flush(FILE* f, const char* data, std::size_t size) {
  if (size && std::fwrite(data, 1, size, f) != size) return false;
  return platform_flush_to_disk(f);
}

std::string take_temp_name() {
  char* name = new_temp_name(temp_extension);
  std::string copy = name;
  std::free(name);
  return copy;
}

void groom_file(GroomRun& run, const std::string& path) {
  const GroomOptions& o = run.options;
  FILE* in = platform_fopen(path.c_str(), "rb");
  if (!in) {
    complain(0, "couldn't open %s", path.c_str());
    return;
  }
  GroomState s;
  s.run = &run;
  s.path = path;
  const bool read_ok = read_whole_stream(in, s.input);
  std::fclose(in);
  if (!read_ok) {
    complain(0, "couldn't open %s", path.c_str());
    return;
  }

  s.temp_name = take_temp_name();
  open_or_die(&s.temp_file, s.temp_name.c_str(), "wb+");
  s.output.reserve(s.input.size() + s.input.size() / 8 + 64);
  rewrite_pass(s);
  const bool written = write_and_flush(s.temp_file, s.output.data(), s.out_pos);
  std::fclose(s.temp_file);
  s.temp_file = nullptr;
  const char* temp = s.temp_name.c_str();
  if (!written) complain(exit_fatal, "couldn't write %s (%s stays as it was)", temp, path.c_str());

  if (s.quote_open && !o.reset_at_paragraph) {
    if (o.has_debug_map) {
      const char* map = o.debug_map_name.c_str();
      std::remove(map);
      platform_move_file(temp, map);
      complain(exit_fatal, "unbalanced quotes in %s (see %s)", path.c_str(), map);
    }
    complain(exit_fatal, "unbalanced quotes in %s (try -d option)", path.c_str());
  }
  if (o.has_debug_map) {
    // The output carries the quote map: the file itself stays untouched.
    if (!o.keep_temps) std::remove(temp);
    return;
  }
  if (s.changed) {
    replace_with_backup(run, path, s.temp_name);
    std::printf("Updated %s\n", path.c_str());
  } else if (!o.keep_temps) {
    std::remove(temp);
  }
}
