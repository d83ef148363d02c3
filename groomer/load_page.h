// Reading a page once for both passes.
#pragma once

#include "groomer/groom_run.h"
#include "groomer/page_file.h"

enum class LoadResult {
  loaded,
  cannot_open,
  cannot_read,
  symbolic_link,  // the name is a symbolic link: the page is left alone
  hard_linked,    // the file has other names: the page is left alone
  changed,        // another program changed the file while it was read
};

// Reads the page's bytes into run.buffers.text (keeping the buffer's
// memory, and taking no more than the file needs), notes its line end in
// the page and the file as it was read (page.read_as). A page whose name is
// a symbolic link, or whose file has more than one hard link, is not read:
// replacing it would turn the link into a file of its own, or part it from
// its other names.
LoadResult load_page(GroomRun& run, PageFile& page);
