#include "linkcheck/extraction.h"

#include <vector>

#include "common/ascii.h"
#include "common/files.h"
#include "common/messages.h"
#include "common/patterns.h"
#include "common/platform.h"
#include "linkcheck/reference_format.h"
#include "linkcheck/tokenizer.h"

namespace {

void write_text(FILE* out, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), out);
}

void write_record(FILE* reference, const char* label, const std::string& value) {
  std::fputs(label, reference);
  write_text(reference, value);
  std::fputs("\n", reference);
}

// The label of the record that an attribute of a link tag makes, or nullptr.
const char* record_label(TokenKind tag, TokenKind attribute) {
  switch (tag) {
    case TokenKind::KeyA:
      if (attribute == TokenKind::KeyHref) return ref_label;
      if (attribute == TokenKind::KeyName) return mark_label;
      return nullptr;
    case TokenKind::KeyFrame:
      return attribute == TokenKind::KeySrc ? ref_label : nullptr;
    case TokenKind::KeyImg:
      return attribute == TokenKind::KeySrc ? image_label : nullptr;
    case TokenKind::KeyBody:
      return attribute == TokenKind::KeyBackground ? image_label : nullptr;
    default:
      return nullptr;
  }
}

void write_link(FILE* reference, const char* label, const ScanState& state) {
  std::fputs(label, reference);
  write_text(reference, state.token_text);
  std::fprintf(reference, "%s%u>\n", line_suffix, state.line);
}

// Reads the attributes of a link tag up to its '>' or the end of the file;
// only attribute = "value" makes a record.
void scan_attributes(ScanState& state, TokenKind tag, FILE* reference) {
  for (;;) {
    TokenKind kind = next_token(state);
    if (kind == TokenKind::End || kind == TokenKind::TagClose) return;
    const char* label = record_label(tag, kind);
    if (!label) continue;
    if (next_token(state) != TokenKind::Equals) continue;
    if (next_token(state) != TokenKind::Quoted) continue;
    write_link(reference, label, state);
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

void scan_file(const char* path, FILE* reference) {
  FileHandle input = open_file(path, "r");
  ScanState state;
  state.input = input.get();
  std::fputs(record_rule, reference);
  write_record(reference, name_label, ascii_lowered(path));

  for (;;) {
    TokenKind kind = next_token(state);
    if (kind == TokenKind::End) break;
    state.close_pending = false;
    if (kind != TokenKind::TagOpen) continue;
    TokenKind tag = next_token(state);
    if (tag == TokenKind::TagClose) continue;
    if (is_link_tag(tag)) scan_attributes(state, tag, reference);
    skip_tag(state);
  }
}

void scan_pattern(const std::string& pattern, FILE* reference) {
  const std::vector<std::string> matches = files_matching(pattern);
  if (matches.empty()) {
    warn("no %s", pattern.c_str());
    return;
  }
  for (const std::string& path : matches) scan_file(path.c_str(), reference);
}
