/*
 * Takes URLs out of raw attribute values and style text with scans that keep no state between
 * calls. url_of_value builds a new string, while refresh_url, for_each_srcset_url and
 * for_each_css_url give views into the text they were passed, good only as long as that text
 * lives. Those views are not run through url_of_value here, so they may still hold control
 * characters. The CSS scan can also work on text that arrives in pieces.
 */
#include "linkcheck/html_values.h"

#include "common/ascii.h"

bool is_html_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

std::string url_of_value(std::string_view value) {
  std::size_t begin = 0;
  std::size_t end = value.size();
  while (begin < end && is_html_space(value[begin])) ++begin;
  while (end > begin && is_html_space(value[end - 1])) --end;
  std::string url;
  url.reserve(end - begin);
  // A blank inside the URL stays, since 32 is kept. The cast keeps bytes from 128 up, which would
  // be negative where char is signed.
  for (std::size_t i = begin; i < end; ++i)
    if (static_cast<unsigned char>(value[i]) >= 32) url += value[i];
  return url;
}

bool refresh_url(std::string_view content, std::string_view& url) {
  const std::size_t n = content.size();
  std::size_t i = 0;
  auto skip_space = [&] {
    while (i < n && is_html_space(content[i])) ++i;
  };
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  skip_space();
  const std::size_t time_start = i;
  while (i < n && is_digit(content[i])) ++i;
  // The time may begin with a '.', as in ".5;x", but may not be missing, as in ";x".
  if (i == time_start && (i == n || content[i] != '.')) return false;
  while (i < n && (is_digit(content[i]) || content[i] == '.')) ++i;
  if (i == n) return false;
  if (content[i] != ';' && content[i] != ',' && !is_html_space(content[i])) return false;
  skip_space();
  if (i < n && (content[i] == ';' || content[i] == ',')) ++i;
  skip_space();
  if (i == n) return false;
  // "url" and "=" are passed over as far as they stand; the URL begins
  // where they stop.
  bool prefix = true;
  for (char letter : {'u', 'r', 'l'}) {
    if (i < n && ascii_lower(static_cast<unsigned char>(content[i])) == letter) {
      ++i;
    } else {
      prefix = false;
      break;
    }
  }
  if (prefix) {
    skip_space();
    if (i < n && content[i] == '=') {
      ++i;
      skip_space();
    }
  }
  char quote = 0;
  if (i < n && (content[i] == '\'' || content[i] == '"')) quote = content[i++];
  url = content.substr(i);
  // Without a closing quote, find gives npos and the whole rest is the URL; with one, what follows
  // it is dropped.
  if (quote) url = url.substr(0, url.find(quote));
  return true;
}

void for_each_srcset_url(std::string_view srcset, const std::function<void(std::string_view url)>& take) {
  const std::size_t n = srcset.size();
  std::size_t i = 0;
  while (i < n) {
    while (i < n && (is_html_space(srcset[i]) || srcset[i] == ',')) ++i;
    if (i >= n) break;
    // A URL runs to the next white space, so a comma within it stays: "a,b.png 2x, c.png" gives
    // "a,b.png" and "c.png".
    const std::size_t start = i;
    while (i < n && !is_html_space(srcset[i])) ++i;
    std::string_view url = srcset.substr(start, i - start);
    if (url.back() == ',') {
      // A URL that ends in commas is a candidate without descriptors.
      while (!url.empty() && url.back() == ',') url.remove_suffix(1);
      if (!url.empty()) take(url);
      continue;
    }
    take(url);
    // The descriptors, up to the comma that ends the candidate (commas in
    // parentheses do not).
    int depth = 0;
    for (; i < n; ++i) {
      const char c = srcset[i];
      if (c == '(') {
        ++depth;
      } else if (c == ')' && depth > 0) {
        // A ')' without its '(' is passed over, so depth stays at 0 or above; a '(' left unclosed
        // takes in the rest of the value.
        --depth;
      } else if (c == ',' && depth == 0) {
        ++i;
        break;
      }
    }
  }
}

namespace {

bool is_css_space(char c) { return is_html_space(c) || c == '\v'; }

// open means that the text ended before the match could be decided, none that more text would not
// help.
enum class UrlMatch { none, found, open };

// Matches the rest of url( "..." | '...' | unquoted ) from `from`, just after
// the '('; on success the URL and where the match ends (after its ')').
UrlMatch match_css_url(std::string_view text, std::size_t from, std::string_view& url, std::size_t& end) {
  std::size_t i = from;
  while (i < text.size() && is_css_space(text[i])) ++i;
  if (i == text.size()) return UrlMatch::open;
  const char first = text[i];
  if (first == '"' || first == '\'') {
    const std::size_t close = text.find(first, i + 1);
    if (close == std::string_view::npos) return UrlMatch::open;
    url = text.substr(i + 1, close - i - 1);
    i = close + 1;
  } else {
    const std::size_t start = i;
    while (i < text.size() && text[i] != ')' && text[i] != '\'' && text[i] != '"' && !is_css_space(text[i]))
      ++i;
    if (i == text.size()) return UrlMatch::open;
    // Empty for "url()", which still counts as found. A quote or white space ends the URL too, but
    // then only white space may stand before the ')'.
    url = text.substr(start, i - start);
  }
  while (i < text.size() && is_css_space(text[i])) ++i;
  if (i == text.size()) return UrlMatch::open;
  end = i + 1;
  return text[i] == ')' ? UrlMatch::found : UrlMatch::none;
}

}  // namespace

std::size_t for_each_css_url(std::string_view text, bool complete,
                             const std::function<void(std::string_view url, std::size_t at)>& take) {
  for (std::size_t at = 0; at + 4 <= text.size(); ++at) {
    if (text[at + 3] != '(' || !ascii_equal_nocase(text.substr(at, 3), "url")) continue;
    std::string_view url;
    std::size_t end = 0;
    switch (match_css_url(text, at + 4, url, end)) {
      case UrlMatch::found:
        take(url, at);
        // The search goes on after the match, as a regular expression's.
        at = end - 1;
        break;
      case UrlMatch::open:
        // Complete text will never close this one, so the search moves on by one character and may
        // still find a later one inside it: url("a url(b) yields b.
        if (!complete) return at;
        break;
      case UrlMatch::none: break;
    }
  }
  if (complete) return text.size();
  // A "url" cut before its '(' may go on in what follows.
  std::size_t keep = text.size();
  // Text that ends in "ur" gives its size minus 2, so that a next piece beginning with "l("
  // completes it. The three tails end in different letters, so at most one matches.
  for (std::size_t tail = 1; tail <= 3 && tail <= text.size(); ++tail)
    if (ascii_equal_nocase(text.substr(text.size() - tail), std::string_view("url", tail)))
      keep = text.size() - tail;
  return keep;
}
