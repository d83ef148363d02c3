// The parts of a page that grooming leaves as they are: the content of pre,
// script, style and textarea elements (program samples, scripts, style
// sheets, form text), which no rule of either pass touches, and what stands
// inside code, kbd, samp and tt elements, whose quotes stay straight.
#pragma once

#include <cstddef>
#include <string_view>

struct TextSpan {
  std::size_t begin;
  std::size_t end;
};
inline constexpr TextSpan no_span{std::string_view::npos, std::string_view::npos};

// The first verbatim content at or after `from`: a tag at or after from
// that opens a pre, script, style or textarea element ('<', the name in any
// letter case, then white space, '/' or '>') gives the bytes from after the
// first '>' after its '<' (as the rewrite pass reads a tag) to the '<' of
// the element's end tag ("</", the name in any letter case, then white
// space, '/', '>' or the end of the text), or to the end of the text.
// no_span when no such tag follows.
TextSpan next_verbatim_content(std::string_view text, std::size_t from);

// The tag whose '<' stands at `at`: +1 when it opens a code, kbd, samp or tt
// element, -1 when it ends one, else 0.
int code_element_step(std::string_view text, std::size_t at);
