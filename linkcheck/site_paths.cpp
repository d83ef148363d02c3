/*
 * Takes paths and references apart and joins them again as text; none of it reports whether a file
 * exists. A reference is split at its query and fragment, and its file part is then joined to the
 * page's folder or the site root. Both joins and absolute_path end in normalize_path, so equal
 * places reached by different ".." routes get the same spelling. The string views returned point
 * into the caller's text and must not outlive it.
 */
#include "linkcheck/site_paths.h"

#include <algorithm>

#include "common/platform.h"

namespace {

bool is_separator(char c) { return platform_is_separator(c); }

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Builds the result component by component, so "/a/b/../c" grows to "/a/b", shrinks to "/a" and
// ends as "/a/c". Trailing separators vanish, and a relative path that cancels out, such as
// "a/..", becomes empty.
std::string normalize_path(std::string_view path) {
  // The root stays as typed, but a lone leading separator is one however
  // many there are.
  std::size_t root = platform_root_length(path);
  const bool absolute = root > 0;
  std::string out;
  out.reserve(path.size());
  if (root == 1)
    out += platform_separator;
  else
    out += path.substr(0, root);
  // The front that no ".." takes away: the root, or the ".." components
  // that a relative path keeps.
  std::size_t fixed = out.size();
  std::size_t pos = root;
  while (pos <= path.size()) {
    std::size_t end = pos;
    while (end < path.size() && !is_separator(path[end])) ++end;
    std::string_view part = path.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (out.size() > fixed) {
        // Take away the last component and the separator before it.
        std::size_t cut = out.size();
        while (cut > fixed && !is_separator(out[cut - 1])) --cut;
        if (cut > fixed) --cut;
        out.resize(cut);
      } else if (!absolute) {
        // A relative path may climb above its start: "../../x" stays as it is, and moving the
        // fixed front forward stops the second ".." from cancelling the first. Under a root, a
        // surplus ".." is dropped.
        if (!out.empty()) out += platform_separator;
        out += "..";
        fixed = out.size();
      }
      continue;
    }
    // A drive without a separator ("C:") takes its first component as it is.
    const bool bare_drive = absolute && out.size() == fixed && out.back() == ':';
    if (!out.empty() && !is_separator(out.back()) && !bare_drive) out += platform_separator;
    out += part;
  }
  return out;
}

std::string absolute_path(const SiteFrame& frame, std::string_view path) {
  // Without a known current folder a relative path stays relative and is only normalized.
  if (platform_root_length(path) > 0 || frame.current_folder.empty()) return normalize_path(path);
  std::string joined = frame.current_folder;
  joined += platform_separator;
  joined += path;
  return normalize_path(joined);
}

SiteFrame make_site_frame(const std::string& current_folder, const std::string& root) {
  SiteFrame frame;
  frame.current_folder = current_folder.empty() ? std::string() : normalize_path(current_folder);
  // The current folder must already be set, since a relative root is made absolute against it.
  frame.root = root.empty() ? frame.current_folder : absolute_path(frame, root);
  return frame;
}

std::string_view folder_part(std::string_view page) {
  std::size_t end = page.size();
  while (end > 0 && !is_separator(page[end - 1])) --end;
  return page.substr(0, end);
}

ReferenceParts split_reference(std::string_view ref) {
  ReferenceParts parts;
  const std::size_t hash = ref.find('#');
  // Whichever mark comes first ends the file part, and a missing one counts as npos, the largest
  // value. "p.htm?q#m" gives "p.htm" and "m"; in "a#b?c" the question mark belongs to the
  // fragment.
  parts.file = ref.substr(0, std::min(ref.find('?'), hash));
  if (hash != std::string_view::npos) {
    parts.has_fragment = true;
    parts.fragment = ref.substr(hash + 1);
  }
  return parts;
}

bool is_address(std::string_view ref) {
  auto is_slash = [](char c) { return c == '/' || c == '\\'; };
  // Two leading slashes of either kind name a host without a scheme.
  if (ref.size() >= 2 && is_slash(ref[0]) && is_slash(ref[1])) return true;
  if (ref.empty() || !is_ascii_letter(ref[0])) return false;
  // A colon counts only while the characters before it could form a scheme: "mailto:x" is an
  // address, "a/b:c" is not. A drive such as "C:/x" counts as one too.
  for (char c : ref.substr(1)) {
    if (c == ':') return true;
    if (!is_ascii_letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

std::string percent_decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int high = text[i] == '%' && i + 2 < text.size() ? hex_value(text[i + 1]) : -1;
    const int low = high >= 0 ? hex_value(text[i + 2]) : -1;
    // "%00" is left as written, so decoding never puts a null character into a name. Decoded text
    // is not read again: "%2541" becomes "%41", not "A".
    if (low >= 0 && (high | low) != 0) {
      out += char(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string url_path_decoded(std::string_view file) {
  // Most names hold neither.
  if (std::none_of(file.begin(), file.end(), [](char c) { return c == '\\' || c == '%'; }))
    return std::string(file);
  std::string slashed(file);
  // Backslashes are replaced before decoding, so one written as "%5C" stays a backslash.
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  return percent_decoded(slashed);
}

bool names_folder_by_form(std::string_view file) {
  if (file.empty()) return false;
  if (is_separator(file.back())) return true;
  std::string_view last = file.substr(folder_part(file).size());
  return last == "." || last == "..";
}

// The file part must not be empty, as its first character is read at once. From page "/s/a/p.htm",
// "../b.htm" gives "/s/b.htm"; with site root "/s", "/b.htm" gives the same.
std::string resolve_file_part(const SiteFrame& frame, std::string_view page, std::string_view file) {
  std::string joined;
  if (is_separator(file[0])) {
    // From the root of the site; a root that cannot be named leaves the
    // reference as an absolute path.
    joined = frame.root;
  } else {
    std::string_view folder = folder_part(page);
    // A relative page is placed under the current folder first.
    if (platform_root_length(folder) == 0) {
      joined = frame.current_folder;
      if (!joined.empty() && !folder.empty()) joined += platform_separator;
    }
    joined += folder;
  }
  if (!joined.empty() && !is_separator(joined.back()) && !is_separator(file[0])) joined += platform_separator;
  joined += file;
  return normalize_path(joined);
}
