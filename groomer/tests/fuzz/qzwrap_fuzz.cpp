// Fuzzes qzwrap's two passes on a page held in memory, with fuzzed options:
// the first two bytes pick the options, the third the margin, the rest is
// the page. Beyond "no crash":
// - with every option that changes text switched off, the page comes back
//   byte for byte (the editor's comment element, which goes whatever the
//   options say, aside);
// - grooming the result once more, at the same fixed time, gives the same
//   bytes, for the options and pages where the rules allow it (see
//   regroom_may_differ).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/ascii.h"
#include "groomer/groom_text.h"
#include "groomer/markers.h"
#include "groomer/trim_pass.h"

namespace {

GroomSettings options_from(uint16_t bits, uint8_t margin) {
  GroomSettings o;
  o.cute_quotes = bits & 0x001;
  o.nbsp_to_space = bits & 0x002;
  o.reset_at_paragraph = !(bits & 0x004);
  o.remove_indents = bits & 0x008;
  o.trim_trailing = bits & 0x010;
  o.remove_empty_lines = bits & 0x020;
  o.fix_link_space = bits & 0x040;
  o.dump_editor_junk = bits & 0x080;
  o.squeeze_crlf = bits & 0x100;
  o.date_stamp = bits & 0x200;
  o.has_debug_map = bits & 0x400;
  o.margin = margin >= 200 ? 1 << 30 : margin % 100;
  return o;
}

GroomSettings all_changes_off() {
  GroomSettings o;
  o.cute_quotes = o.nbsp_to_space = o.remove_indents = o.trim_trailing = false;
  o.remove_empty_lines = o.fix_link_space = o.dump_editor_junk = false;
  o.squeeze_crlf = o.date_stamp = false;
  o.margin = 1 << 30;
  return o;
}

GroomedText groom(const GroomSettings& options, const std::string& text) {
  GroomRun run;  // each run starts afresh, as a new process would
  run.options = options;
  return groom_text(run, text);
}

// True when some line of the text starts with a blank or a tab.
bool has_indented_line(const std::string& text) {
  for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    if (text[at] == ' ' || text[at] == '\t') return true;
    if (text.find('\n', at) == std::string::npos) break;
  }
  return false;
}

// True when a line that starts with a blank or a tab lies inside a tag (a
// '<' with no '>' after it yet).
bool has_indented_line_in_tag(const std::string& text) {
  bool in_tag = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') in_tag = true;
    if (text[i] == '>') in_tag = false;
    if (in_tag && text[i] == '\n' && i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '\t'))
      return true;
  }
  return false;
}

// True when a tab or a carriage return without its line feed lies inside a
// tag (a '<' with no '>' after it yet).
bool has_tab_or_lone_cr_in_tag(const std::string& text) {
  bool in_tag = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<') in_tag = true;
    if (c == '>') in_tag = false;
    if (in_tag && (c == '\t' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))) return true;
  }
  return false;
}

// True when a carriage return follows a line feed with nothing but control
// characters in between: a line the blank-line squeeze drops.
bool has_squeezable_line(const std::string& text) {
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
    std::size_t next = at + 1;
    while (next < text.size() && static_cast<unsigned char>(text[next]) < 32 && text[next] != '\r') ++next;
    if (next < text.size() && text[next] == '\r') return true;
  }
  return false;
}

// The rules change a groomed page again by design in these cases, so
// grooming twice is compared only when none holds:
// - a line of the result starts with a blank (the second of two blanks at a
//   break, or an indentation that stood inside a tag) and -i removes it;
// - an indented line inside a tag of the page: removing the indentation
//   can make the tag spell a marker that the next run obeys;
// - a tab inside a tag of the page: a marker is read with blanks and line
//   ends around its name but not with a tab, and a break the rewrite makes
//   at the tab can make the tag spell a marker that the next run obeys;
// - a carriage return without its line feed inside a tag: a break the
//   rewrite makes at the blank after it completes a CR LF pair, which the
//   next run reads as one blank, so the tag can then spell a marker;
// - a line of the result ends in white space or is blank (a blank left
//   before a break, an &nbsp; at the end of a line) and the trim pass, which
//   runs before the rewrite, removes it;
// - an &nbsp; became a blank, which the rule leaves unbroken but the next
//   run may break at the margin;
// - the editor's junk in the page: taking it out joins the text on either
//   side, which can make a new tag (a marker, or a tag that was too long
//   to read whole and now is);
// - a no-wrap region, where each run moves one more blank in front of a
//   link tag;
// - with -e, a line of control characters in the result: a break the first
//   run wrote is a line end read by the next, whose squeeze then drops the
//   line.
bool regroom_may_differ(const GroomSettings& o, const std::string& text, const std::string& first) {
  if (o.remove_indents && (has_indented_line(first) || has_indented_line_in_tag(text))) return true;
  if (has_tab_or_lone_cr_in_tag(text)) return true;
  std::string trimmed;
  if (o.trim_trailing && trim_text(first, o.remove_empty_lines, line_end_of(first), trimmed)) return true;
  if (o.cute_quotes && o.nbsp_to_space && text.find("&nbsp;") != std::string::npos) return true;
  const std::string lowered = ascii_lowered(text);
  if (lowered.find(ascii_lowered(editor_namespace_attribute)) != std::string::npos ||
      lowered.find(ascii_lowered(editor_comment_image)) != std::string::npos)
    return true;
  if (o.fix_link_space && lowered.find("qzvdontwrap") != std::string::npos) return true;
  if (o.squeeze_crlf && has_squeezable_line(first)) return true;
  return false;
}

// The bytes as C escapes where they are not printable (NULs included), so
// that a report shows the whole page.
std::string escaped(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\n') {
      out += "\\n\n";
    } else if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

[[noreturn]] void report(const char* what, const std::string& first, const std::string& second) {
  std::fprintf(stderr, "%s\n--- first (%zu bytes)\n%s\n--- second (%zu bytes)\n%s\n", what, first.size(),
               escaped(first).c_str(), second.size(), escaped(second).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SOURCE_DATE_EPOCH", "1175209320", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint16_t bits = static_cast<uint16_t>(data[0] | data[1] << 8);
  const uint8_t margin = data[2];
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);

  if (bits & 0x8000) {
    const GroomedText copy = groom(all_changes_off(), text);
    if (text.find(editor_namespace_attribute) == std::string::npos &&
        (copy.content != text || copy.outcome != GroomOutcome::untouched))
      report("a run with every change switched off changed the page", text, copy.content);
    return 0;
  }

  const GroomSettings options = options_from(bits, margin);
  const GroomedText first = groom(options, text);
  if (first.stop != RewriteStop::none) return 0;
  if (first.outcome != GroomOutcome::rewritten && first.outcome != GroomOutcome::trimmed) return 0;
  if (regroom_may_differ(options, text, first.content)) return 0;
  const GroomedText second = groom(options, first.content);
  if (second.content != first.content)
    report("grooming twice changed the page again", first.content, second.content);
  return 0;
}
