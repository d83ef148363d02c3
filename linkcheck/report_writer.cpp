/*
 * Turns findings into report text on one stdio stream and counts them, whatever the form. The
 * start call fixes the stream, form and indent that every later complaint or unused file is
 * written with. In the JSON form names and messages pass through json_string, which relies on
 * utf8_length to replace malformed bytes, so each line stays valid JSON. Write errors are not
 * looked at here; finish_run checks the stream when it closes or flushes it.
 */
#include "linkcheck/report_writer.h"

#include <charconv>

namespace {

void write_text(FILE* out, std::string_view text) { std::fwrite(text.data(), 1, text.size(), out); }

// The length of the UTF-8 sequence at text[at], or 0 when none stands
// there (a stray or overlong byte, a surrogate, a code point past
// U+10FFFF, a sequence cut short).
std::size_t utf8_length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length;
  unsigned low = 0x80, high = 0xbf;  // the range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    // After e0 a second byte below a0 would spell a code point under U+0800, which is overlong;
    // after ed one above 9f would spell a surrogate.
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    // The same for four bytes: f0 needs 90 or more to reach U+10000, and f4 at most 8f to stay
    // within U+10FFFF.
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  // Must come before the later bytes are read, since a sequence can be cut short by the end of the
  // text.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) return 0;
  return length;
}

}  // namespace

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      static const char hex[] = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else if (c < 0x80) {
      out += char(c);
    } else if (const std::size_t length = utf8_length(text, i)) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    } else {
      // Only one byte is passed over, so a three-byte sequence cut after two bytes gives two
      // replacement characters.
      out += "\xef\xbf\xbd";
    }
    ++i;
  }
  out += '"';
  return out;
}

void ReportWriter::start(FILE* out, ReportFormat format, int indent) {
  out_ = out;
  format_ = format;
  indent_ = indent;
  if (format_ == ReportFormat::plain) std::fputs("---------------\n", out_);
}

void ReportWriter::complaint(const ComplaintPlace& place, std::string_view text) {
  ++findings_;
  switch (format_) {
    case ReportFormat::plain: {
      // "<page> (<line>): " padded to the indent, and the text, in one
      // write: a run may report a complaint for every link it holds.
      line_.assign(place.page.c_str());
      line_ += " (";
      char number[16];
      line_.append(number, std::to_chars(number, number + sizeof number, place.line).ptr);
      line_ += "): ";
      // With indent 25, "a.htm (7): " has 11 characters and gets 14 spaces; a longer prefix is
      // never cut. The test for a positive indent comes first because a negative one would turn
      // into a huge size.
      if (indent_ > 0 && line_.size() < std::size_t(indent_))
        line_.append(std::size_t(indent_) - line_.size(), ' ');
      line_ += text;
      line_ += '\n';
      write_text(out_, line_);
      return;
    }
    // Only the prefix is written here; the text and line feed follow after the switch.
    case ReportFormat::gnu: std::fprintf(out_, "%s:%d: ", place.page.c_str(), place.line); break;
    case ReportFormat::json:
      std::fprintf(out_, "{\"page\":%s,\"line\":%d,\"kind\":\"%s\",\"reference\":%s,\"problem\":%s}\n",
                   json_string(place.page).c_str(), place.line, place.picture ? "picture" : "link",
                   json_string(place.reference).c_str(), json_string(text).c_str());
      return;
  }
  write_text(out_, text);
  std::fputc('\n', out_);
}

void ReportWriter::unused(const std::string& file) {
  ++findings_;
  const std::string text = "Couldn't find \"" + file + "\" mentioned";
  switch (format_) {
    case ReportFormat::plain: break;
    case ReportFormat::gnu: std::fprintf(out_, "%s:1: ", file.c_str()); break;
    case ReportFormat::json:
      std::fprintf(out_,
                   "{\"page\":%s,\"line\":null,\"kind\":\"unused\",\"reference\":null,\"problem\":%s}\n",
                   json_string(file).c_str(), json_string(text).c_str());
      return;
  }
  write_text(out_, text);
  std::fputc('\n', out_);
}
