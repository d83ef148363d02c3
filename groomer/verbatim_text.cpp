/*
 * Finds the parts of a page to be left as written, by byte searches that keep no state between
 * calls. Both public functions look tag names up through name_at, each against its own table.
 * Spans are offsets into the text passed in, so they hold only while it stays unchanged.
 */
#include "groomer/verbatim_text.h"

#include <cstring>

#include "common/ascii.h"

namespace {

// Names must be non-empty and in lower case: name_at lowers the page's first byte and compares it
// with name[0] as it stands.
constexpr std::string_view verbatim_elements[] = {"pre", "script", "style", "textarea"};
constexpr std::string_view code_elements[] = {"code", "kbd", "samp", "tt"};

// Without this test "pre" would also match the start of <prefix>.
bool ends_name(std::string_view text, std::size_t at) {
  if (at >= text.size()) return true;
  const char c = text[at];
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '/' || c == '>';
}

// The name at `at`, in any letter case and ended as a tag name ends, or
// nothing. The first byte is tested first: most tags are none of these.
template <std::size_t N>
std::string_view name_at(std::string_view text, std::size_t at, const std::string_view (&names)[N]) {
  if (at >= text.size()) return {};
  const char first = ascii_lower(text[at]);
  for (std::string_view name : names) {
    if (first != name[0] || text.size() - at < name.size()) continue;
    if (ascii_equal_nocase(text.substr(at, name.size()), name) && ends_name(text, at + name.size()))
      return name;
  }
  return {};
}

// The bounds test comes first because text.size() - from would wrap around for a start past the
// end.
const char* find_byte(std::string_view text, std::size_t from, char c) {
  if (from >= text.size()) return nullptr;
  return static_cast<const char*>(std::memchr(text.data() + from, c, text.size() - from));
}

}  // namespace

TextSpan next_verbatim_content(std::string_view text, std::size_t from) {
  for (const char* lt; (lt = find_byte(text, from, '<')) != nullptr;) {
    const std::size_t at = static_cast<std::size_t>(lt - text.data());
    const std::string_view name = name_at(text, at + 1, verbatim_elements);
    if (name.empty()) {
      from = at + 1;
      continue;
    }
    // An opening tag that never reaches a '>' gives an empty span at the end of the text.
    const char* gt = find_byte(text, at + 1, '>');
    const std::size_t begin = gt ? static_cast<std::size_t>(gt - text.data()) + 1 : text.size();
    // Only the end tag of the element that was opened stops the search; other tags are content. In
    // "<pre>a<b></pre>" begin is 5, the '<' at 6 is passed over, and the one at 9 gives {5, 9}.
    for (std::size_t end = begin; (lt = find_byte(text, end, '<')) != nullptr; end += 1) {
      end = static_cast<std::size_t>(lt - text.data());
      if (end + 1 < text.size() && text[end + 1] == '/' && name_at(text, end + 2, {name}) == name)
        return {begin, end};
    }
    return {begin, text.size()};
  }
  return no_span;
}

// The byte at `at` is taken to be '<' without a check; a '<' that ends the text gives 0.
int code_element_step(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size()) return 0;
  if (text[at + 1] == '/') return name_at(text, at + 2, code_elements).empty() ? 0 : -1;
  return name_at(text, at + 1, code_elements).empty() ? 0 : 1;
}
