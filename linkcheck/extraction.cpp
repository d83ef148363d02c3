#include "linkcheck/extraction.h"

#include <unistd.h>

#include <cerrno>

#include <string>
#include <vector>

#include "common/messages.h"
#include "common/patterns.h"
#include "common/textscan.h"
#include "linkcheck/run_settings.h"
#include "linkcheck/tokenizer.h"

namespace {

const char* const record_rule = "---------------\n";

std::string lower_ascii(std::string text) {
  for (char& c : text) c = ascii_lower(c);
  return text;
}

void write_text(FILE* out, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), out);
}

// The label of the record that an attribute of a link tag makes, or nullptr.
const char* record_label(TokenKind tag, TokenKind attribute) {
  switch (tag) {
    case TokenKind::KeyA:
      if (attribute == TokenKind::KeyHref) return "ref:   ";
      if (attribute == TokenKind::KeyName) return "mark:  ";
      return nullptr;
    case TokenKind::KeyFrame:
      return attribute == TokenKind::KeySrc ? "ref:   " : nullptr;
    case TokenKind::KeyImg:
      return attribute == TokenKind::KeySrc ? "image: " : nullptr;
    case TokenKind::KeyBody:
      return attribute == TokenKind::KeyBackground ? "image: " : nullptr;
    default:
      return nullptr;
  }
}

void write_link(FILE* reference, const char* label, const ScanState& state) {
  std::fputs(label, reference);
  write_text(reference, state.token_text);
  std::fprintf(reference, " line#<%u>\n", state.line);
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
  std::vector<char> buffer(4096);
  std::string cwd;
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) {
      buffer.assign(1, '\0');
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  cwd = buffer.data();
  std::fputs(record_rule, reference);
  std::fputs("cwd:   ", reference);
  write_text(reference, lower_ascii(cwd));
  std::fputs("\n", reference);
}

void scan_file(const char* path) {
  ScanState state;
  state.line = 1;
  open_or_die(&state.input, path, "r");
  FILE* reference = run.reference_out;
  std::fputs(record_rule, reference);
  std::fputs("name:  ", reference);
  write_text(reference, lower_ascii(path));
  std::fputs("\n", reference);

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
  std::fclose(state.input);
}

void scan_pattern(const char* pattern) {
  const char* match = next_match(pattern);
  if (!match) {
    complain(0, "no %s", pattern);
    return;
  }
  while (match) {
    // next_match's buffer lives only until its next call.
    std::string path = match;
    scan_file(path.c_str());
    match = next_match(nullptr);
  }
}
