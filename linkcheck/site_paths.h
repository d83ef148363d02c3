// Paths as a browser reads the references of a tree of pages: relative to
// the folder of the page that holds them, '/' at the start meaning the root
// of the site, "." and ".." taken out by the text alone.
#pragma once

#include <string>
#include <string_view>

// Where the site lies: the current folder and the root that references
// beginning with '/' start from, both absolute and normalized (either may be
// empty when the current folder cannot be named).
struct SiteFrame {
  std::string current_folder;
  std::string root;
};

// The frame for a run in the current folder `current_folder` (absolute, or
// empty when unknown) with the root as given on the command line (empty:
// the current folder; relative: from the current folder).
SiteFrame make_site_frame(const std::string& current_folder, const std::string& root);

// The path with empty and "." components left out and each ".." taking
// away the component before it; a ".." with nothing before it stays in a
// relative path and goes at the top of an absolute one. No trailing '/';
// the root of an absolute path is "/", an empty relative path "".
std::string normalize_path(std::string_view path);

// The path made absolute against the frame's current folder, then
// normalized.
std::string absolute_path(const SiteFrame& frame, std::string_view path);

// The folder part of a page's path: everything up to its last '/', that
// included ("" for a page of the current folder).
std::string_view folder_part(std::string_view page);

// A reference split at its first '#' into the file part and the fragment;
// a query ('?' and what follows, before the fragment) is no part of either.
struct ReferenceParts {
  std::string_view file;
  bool has_fragment = false;
  std::string_view fragment;
};
ReferenceParts split_reference(std::string_view ref);

// True when the reference is an address (http:, mailto: ...): it begins with
// a scheme (an ASCII letter, then letters, digits, '+', '-' or '.', then
// ':', before any '/', '?' or '#'), or with two slashes (a host), either of
// which may be a '\\'.
bool is_address(std::string_view ref);

// The text with each '%' and two hexadecimal digits turned into the byte
// they give; "%00", and a '%' without two digits, stay as written.
std::string percent_decoded(std::string_view text);

// The file part of a reference as a browser asks for it: each '\\' a '/',
// as in every http: and file: URL, then its percent escapes decoded (so an
// escaped "%5C" stays a backslash of the name).
std::string url_path_decoded(std::string_view file);

// True when the file part names a folder by its form: it ends with '/', or
// its last component is "." or "..".
bool names_folder_by_form(std::string_view file);

// The absolute, normalized path that a non-empty file part of a reference
// held by `page` (a path as its file record gives it) leads to. A ".."
// climbs as on disk, also above the site root.
std::string resolve_file_part(const SiteFrame& frame, std::string_view page, std::string_view file);
