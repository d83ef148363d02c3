#include "indexer/readable_text.h"

#include "common/ascii.h"
#include "common/char_refs.h"
#include "common/utf8.h"

namespace {

bool is_markup_start(char c) {
  return ascii_is_upper(c) || ascii_is_lower(c) || c == '/' || c == '!' || c == '?';
}

// The source without what is left of markup: a '<' before a letter, '/',
// '!' or '?' starts a tag that runs to the next '>' (or to the end).
std::string without_markup(std::string_view source) {
  std::string out;
  out.reserve(source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    if (source[i] == '<' && i + 1 < source.size() && is_markup_start(source[i + 1])) {
      const size_t close = source.find('>', i + 1);
      if (close == std::string_view::npos) break;
      i = close;
      continue;
    }
    out.push_back(source[i]);
  }
  return out;
}

// Each byte above 127 written as the character reference of its value,
// which HTML reads as Windows-1252; '&' too, when the text holds no
// references of its own.
std::string bytes_as_references(std::string_view bytes, bool keep_references) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (char c : bytes) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      out += "&#" + std::to_string(u) + ';';
    } else if (c == '&' && !keep_references) {
      out += "&amp;";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace

std::string readable_text(std::string_view source) {
  std::string text = without_markup(source);
  if (!is_valid_utf8(text)) text = bytes_as_references(text, true);
  text = decode_char_refs(text, CharRefContext::text);
  // White space and no-break spaces folded; control characters dropped.
  std::string folded;
  folded.reserve(text.size());
  bool blank = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (is_white(c) || (c == '\xc2' && i + 1 < text.size() && text[i + 1] == '\xa0')) {
      if (c == '\xc2') ++i;
      blank = !folded.empty();
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x20) continue;
    if (blank) folded.push_back(' ');
    blank = false;
    folded.push_back(c);
  }
  constexpr std::string_view pilcrow = "\xc2\xb6";
  if (folded.size() >= pilcrow.size() &&
      folded.compare(folded.size() - pilcrow.size(), pilcrow.size(), pilcrow) == 0) {
    folded.resize(folded.size() - pilcrow.size());
    while (!folded.empty() && folded.back() == ' ') folded.pop_back();
  }
  return folded;
}

std::string attribute_as_browser_knows(std::string_view value) {
  if (is_valid_utf8(value)) return decode_char_refs(value, CharRefContext::attribute);
  return decode_char_refs(bytes_as_references(value, true), CharRefContext::attribute);
}

std::string windows1252_to_utf8(std::string_view bytes) {
  return decode_char_refs(bytes_as_references(bytes, false), CharRefContext::text);
}

std::string anchor_of_topic_text(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  std::string anchor(text.substr(begin, end - begin));
  for (char& c : anchor)
    if (c == ' ') c = '_';
  return anchor;
}
