#include "linkcheck/extraction.h"

#include <charconv>
#include <vector>

#include "common/ascii.h"
#include "common/files.h"
#include "common/messages.h"
#include "common/patterns.h"
#include "common/platform.h"
#include "linkcheck/html_scan.h"
#include "linkcheck/reference_file.h"
#include "linkcheck/reference_format.h"
#include "linkcheck/tokenizer.h"

namespace {

void write_text(FILE* out, const std::string& text) { std::fwrite(text.data(), 1, text.size(), out); }

void write_record(FILE* reference, const char* label, const std::string& value) {
  std::fputs(label, reference);
  write_text(reference, value);
  std::fputs("\n", reference);
}

// The label of the record that an attribute of a tag makes, or nullptr.
const char* record_label(TokenKind tag, TokenKind attribute) {
  switch (tag) {
    case TokenKind::KeyA:
      if (attribute == TokenKind::KeyHref) return ref_label;
      if (attribute == TokenKind::KeyName) return mark_label;
      return nullptr;
    case TokenKind::KeyFrame: return attribute == TokenKind::KeySrc ? ref_label : nullptr;
    case TokenKind::KeyImg: return attribute == TokenKind::KeySrc ? image_label : nullptr;
    case TokenKind::KeyBody: return attribute == TokenKind::KeyBackground ? image_label : nullptr;
    default: return nullptr;
  }
}

// Appends one link line: the label, the value, line_suffix, the line number
// in decimal, ">" and a line feed.
void append_link(std::string& out, const char* label, const ScanState& state) {
  out.append(label, label_width);
  out += state.token_text;
  out += line_suffix;
  char number[16];
  out.append(number, std::to_chars(number, number + sizeof number, state.line).ptr);
  out += ">\n";
}

// Reads the attributes of a tag up to its '>' or the end of the file; only
// attribute = "value" makes a record.
void scan_attributes(ScanState& state, TokenKind tag, std::string& out) {
  for (;;) {
    TokenKind kind = next_token(state);
    if (kind == TokenKind::End || kind == TokenKind::TagClose) return;
    const char* label = record_label(tag, kind);
    if (!label) continue;
    if (next_token(state) != TokenKind::Equals) continue;
    if (next_token(state) != TokenKind::Quoted) continue;
    append_link(out, label, state);
  }
}

bool is_link_tag(TokenKind kind) {
  return kind == TokenKind::KeyA || kind == TokenKind::KeyFrame || kind == TokenKind::KeyImg ||
         kind == TokenKind::KeyBody;
}

}  // namespace

void write_opening_record(FILE* reference) {
  std::fputs(record_rule, reference);
  // An empty folder when the current folder cannot be named.
  write_record(reference, cwd_label, ascii_lowered(platform_current_folder()));
}

std::string file_record_value(const std::string& path, const ScanRules& rules) {
  return rules.keep_case ? path : ascii_lowered(path);
}

void scan_records(ScanState& state, const std::string& path, const ScanRules& rules, std::string& out) {
  if (rules.as_browser) {
    scan_site_records(state, file_record_value(path, rules), out);
    return;
  }
  out += record_rule;
  out += name_label;
  out += file_record_value(path, rules);
  out += '\n';
  for (;;) {
    // Only a '<' between tags matters to the scan.
    if (next_tag_open(state) == TokenKind::End) break;
    TokenKind tag = next_token(state);
    if (tag == TokenKind::TagClose) continue;
    if (is_link_tag(tag)) scan_attributes(state, tag, out);
    skip_tag(state);
  }
}
