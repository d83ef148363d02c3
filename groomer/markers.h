// The marker comments authors write into their pages, and the fixed texts
// an HTML editor leaves behind. All the kit's constant tag texts live here.
#pragma once

#include <string_view>

inline constexpr std::string_view nowrap_marker = "<!-- QZVDONTWRAP -->";
inline constexpr std::string_view datetime_marker = "<!-- $QZV$:DATETIME -->";
inline constexpr std::string_view close_marker = "<!-- $QZV$:CLOSE -->";
inline constexpr std::string_view uncurly_marker = "<!-- $QZV$:UNCURLY -->";
inline constexpr std::string_view curly_marker = "<!-- $QZV$:CURLY -->";

// The image tag with which the editor shows a comment in its page view, and
// the namespace attribute of the editor's own comment element. The editor
// keeps its icons in its chrome package and names its namespace after its
// home site; authors never write either text themselves.
inline constexpr std::string_view editor_comment_image =
    "<img src=\"chrome://editor/content/images/comment-icon.png\">";
inline constexpr std::string_view editor_namespace_attribute =
    "xmlns=\"http://disruptive-innovations.com/ns/editor-comment\"";

// True when a whole tag's text spells the marker, ASCII case ignored and a
// line break inside the tag (already one blank for CR LF, or a lone line
// feed) seen as one blank.
bool tag_is_marker(std::string_view tag, std::string_view marker);

// The editor-junk test of a whole tag: the comment image (case ignored,
// only while dump_junk is on) or the editor's comment element, which starts
// "<comment" and carries the namespace attribute (exact text, always).
bool tag_is_editor_junk(std::string_view tag, bool dump_junk);

// False when the tag can be none of the texts above: the byte after its '<'
// (ASCII case ignored) starts none of them. A quick test before the others.
bool tag_may_be_kit_text(std::string_view tag);
