#include "groomer/markers.h"

#include "common/textscan.h"

namespace {

char fold(char c) { return c == '\n' ? ' ' : ascii_lower(c); }

bool same_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

}  // namespace

bool tag_is_marker(std::string_view tag, std::string_view marker) {
  return same_nocase(tag, marker);
}

bool tag_is_editor_junk(std::string_view tag, bool dump_junk) {
  if (dump_junk && same_nocase(tag, editor_comment_image)) return true;
  return tag.starts_with("<comment") &&
         tag.find(editor_namespace_attribute) != std::string_view::npos;
}
