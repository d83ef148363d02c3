/*
 * Reads a file's raw bytes into run.source; source_loaded turns true only once the loop has ended
 * with no stream error.
 */
#include "groomer/load_source.h"

#include <cstdio>

#include "common/files.h"
#include "common/platform.h"

bool load_source(GroomRun& run, const std::string& path) {
  run.source_loaded = false;
  FileHandle in(platform_fopen(path.c_str(), "rb"));
  if (!in) return false;
  std::string& bytes = run.source;
  bytes.clear();
  std::size_t used = 0;
  if (std::fseek(in.get(), 0, SEEK_END) == 0) {
    const long size = std::ftell(in.get());
    if (size > 0) bytes.resize(static_cast<std::size_t>(size));
    std::rewind(in.get());
  }
  for (;;) {
    // The size found by seeking is only a first guess: after a 10-byte file has filled its 10
    // bytes, the buffer grows to 65536 so that the next read can return 0.
    if (used == bytes.size()) bytes.resize(bytes.size() < 65536 ? 65536 : bytes.size() * 2);
    const std::size_t got = std::fread(&bytes[used], 1, bytes.size() - used, in.get());
    used += got;
    if (got == 0) break;
  }
  bytes.resize(used);
  const bool ok = !std::ferror(in.get());
  run.source_loaded = ok;
  return ok;
}
