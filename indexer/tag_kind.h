// What a finished tag does to the heading scanner, told from its first
// characters.
#pragma once

#include <cstddef>

#include "common/ascii.h"

enum class TagKind {
  anchor,
  heading1,
  heading2,
  heading3,
  heading1_end,
  heading2_end,
  heading3_end,
  paragraph,
  paragraph_end,
  line_break,
  other,
};

namespace tag_kind_detail {

// True when the tag is exactly `whole` (given in lower case), letters
// compared case-blind.
template <std::size_t N>
inline bool is_whole_tag(const char* tag, std::size_t length, const char (&whole)[N]) {
  if (length != N - 1) return false;
  for (std::size_t i = 0; i + 1 < N; ++i)
    if (ascii_lower(tag[i]) != whole[i]) return false;
  return true;
}

}  // namespace tag_kind_detail

// The kind of a finished tag of `length` bytes, from its '<' to its '>'.
inline TagKind classify_tag(const char* tag, std::size_t length) {
  // Tested in this order: "<A", "<H1".."<H3", "</H1".."</H3" by their first
  // characters, then "<p>", "</p>" and "<br>" as whole tags; case-blind. The
  // tag text ends at a NUL byte, as a C string does. Dispatching on the
  // second character gives the same answer in one step.
  if (length < 2) return TagKind::other;
  switch (ascii_lower(tag[1])) {
    case 'a': return TagKind::anchor;
    case 'h':
      if (length < 3) return TagKind::other;
      switch (tag[2]) {
        case '1': return TagKind::heading1;
        case '2': return TagKind::heading2;
        case '3': return TagKind::heading3;
      }
      return TagKind::other;
    case '/':
      if (length >= 4 && ascii_lower(tag[2]) == 'h') {
        switch (tag[3]) {
          case '1': return TagKind::heading1_end;
          case '2': return TagKind::heading2_end;
          case '3': return TagKind::heading3_end;
        }
        return TagKind::other;
      }
      return tag_kind_detail::is_whole_tag(tag, length, "</p>") ? TagKind::paragraph_end : TagKind::other;
    case 'p': return tag_kind_detail::is_whole_tag(tag, length, "<p>") ? TagKind::paragraph : TagKind::other;
    case 'b':
      return tag_kind_detail::is_whole_tag(tag, length, "<br>") ? TagKind::line_break : TagKind::other;
  }
  return TagKind::other;
}
