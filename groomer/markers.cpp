#include "groomer/markers.h"

#include <algorithm>
#include <string>

#include "common/ascii.h"

namespace {

// How the editor's comment element starts.
constexpr std::string_view editor_comment_start = "<comment";

// The tag spells the text when ASCII case is ignored and a lone line feed
// in the tag counts as the blank it stands for. (The kit's fixed texts hold
// no line feed.)
bool spells_nocase(std::string_view tag, std::string_view text) {
  if (tag.size() != text.size()) return false;
  if (tag.find('\n') == std::string_view::npos) return ascii_equal_nocase(tag, text);
  std::string blanked(tag);
  std::replace(blanked.begin(), blanked.end(), '\n', ' ');
  return ascii_equal_nocase(blanked, text);
}

}  // namespace

bool tag_is_marker(std::string_view tag, std::string_view marker) { return spells_nocase(tag, marker); }

bool tag_is_editor_junk(std::string_view tag, bool dump_junk) {
  if (dump_junk && spells_nocase(tag, editor_comment_image)) return true;
  return tag.starts_with(editor_comment_start) &&
         tag.find(editor_namespace_attribute) != std::string_view::npos;
}

bool tag_may_be_kit_text(std::string_view tag) {
  if (tag.size() < 2) return true;
  const char second = ascii_lower(tag[1]);
  for (std::string_view text : {nowrap_marker, datetime_marker, close_marker, uncurly_marker, curly_marker,
                                editor_comment_image, editor_comment_start})
    if (second == ascii_lower(text[1])) return true;
  return false;
}
