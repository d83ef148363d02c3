// Writing a whole new content to a fresh temporary file.
#pragma once

#include <string>
#include <string_view>

#include "common/tempnames.h"

enum class LineEnds {
  as_given,  // the bytes exactly
  crlf,      // each line feed written as carriage return plus line feed
};

struct TempFile {
  std::string name;  // the temporary file, created even when writing failed
  bool written;      // every byte written and flushed to the disk
};

// Takes the next temporary name and writes the content there, flushed to
// the disk before it returns. A failed write leaves the file as far as it
// got; the caller decides what to say and what to keep.
TempFile write_temp_file(TempNames& names, std::string_view content, LineEnds ends);

// The content with each line feed turned into carriage return plus line feed.
std::string with_crlf_line_ends(std::string_view content);
