#include "groomer/load_page.h"

#include <cstdio>

#include "common/files.h"
#include "common/platform.h"

LoadResult load_page(GroomRun& run, PageFile& page) {
  const FileState named = platform_name_state(page.path.c_str());
  if (!named.exists) return LoadResult::cannot_open;  // nothing there to compare before replacing it
  if (named.symlink) return LoadResult::symbolic_link;
  FileHandle in(platform_fopen(page.path.c_str(), "rb"));
  if (!in) return LoadResult::cannot_open;
  const FileState opened = platform_stream_state(in.get());
  // The name that was looked at is the file that was opened.
  if (named.device != opened.device || named.inode != opened.inode) return LoadResult::changed;
  if (opened.links > 1) return LoadResult::hard_linked;
  // The bytes go straight into the buffer: no stream buffer in between, so
  // the file is read by one call for its size and one that finds its end.
  std::setvbuf(in.get(), nullptr, _IONBF, 0);
  std::string& bytes = run.buffers.text;
  // The size the file has now is read in one go; a file that grows while it
  // is read is taken to its end in further blocks. The buffer's old bytes
  // are read over, not cleared first.
  std::size_t got = 0;
  if (std::fseek(in.get(), 0, SEEK_END) == 0) {
    const long size = std::ftell(in.get());
    std::rewind(in.get());
    if (size > 0) {
      bytes.resize(static_cast<std::size_t>(size));
      got = std::fread(bytes.data(), 1, bytes.size(), in.get());
    }
  }
  bytes.resize(got);
  char block[65536];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, in.get())) > 0;) bytes.append(block, got);
  if (std::ferror(in.get())) return LoadResult::cannot_read;
  // A file written while it was read may have been read half old, half new.
  page.read_as = platform_stream_state(in.get());
  if (!same_file_unchanged(page.read_as, opened) || page.read_as.size != bytes.size())
    return LoadResult::changed;
  page.line_end = line_end_of(bytes);
  return LoadResult::loaded;
}
