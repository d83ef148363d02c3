/*
 * Checks the functions that turn the text of a link into a file path, mostly with tables of inputs
 * and expected strings. They cover the steps a reference goes through: telling addresses from
 * paths, splitting off query and fragment, decoding, and resolving against the page's folder or
 * the site root. The rows use EXPECT_EQ and print their input, so one failing row does not hide
 * the others.
 */
#include "linkcheck/site_paths.h"

#include "common/testsupport/platform_expect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A ".." removes the name before it, stays at the front of a relative path and is dropped at the
// root: in a/../../b the first removes a and the second remains, giving ../b. An empty result
// means the current folder. Names such as "..." are ordinary.
TEST(SitePaths, NormalizeByTheTextAlone) {
  const struct {
    const char* path;
    const char* normal;
  } cases[] = {
      {"a/b/c.html", "a/b/c.html"},
      {"./a.html", "a.html"},
      {"a/./b/", "a/b"},
      {"a//b", "a/b"},
      {"a/../b.html", "b.html"},
      {"../a.html", "../a.html"},
      {"a/../../b", "../b"},
      {"../../x/../y", "../../y"},
      {"", ""},
      {".", ""},
      {"a/..", ""},
      {"/", "/"},
      {"/a/../../b", "/b"},
      {"/x/./y/", "/x/y"},
      {"a.htm/..", ""},
      {"a..b/.../c", "a..b/.../c"},
  };
  for (const auto& c : cases) EXPECT_EQ(normalize_path(c.path), c.normal) << c.path;
}

// The root of an absolute path: on Windows a drive or a network share stays
// as typed and no ".." climbs above it.
TEST(SitePaths, RootsOfThePlatform) {
  // Without Windows rules a backslash is an ordinary character, so C:\site\..\..\a.htm is one name
  // and stays unchanged. In C:a/../../b the name C:a is then removed like any other, while Windows
  // rules keep C: as the root.
  const struct {
    const char* path;
    const char* posix;
    const char* windows;
  } cases[] = {
      {"//a/b", "/a/b", "//a/b"},
      {"C:\\site\\..\\..\\a.htm", "C:\\site\\..\\..\\a.htm", "C:\\a.htm"},
      {"C:\\site\\page.htm", "C:\\site\\page.htm", "C:\\site/page.htm"},
      {"C:page.htm", "C:page.htm", "C:page.htm"},
      {"C:a/../../b", "../b", "C:b"},
      {"\\\\srv\\share\\x\\..\\..\\y", "\\\\srv\\share\\x\\..\\..\\y", "\\\\srv\\share\\y"},
      {"\\\\srv\\share", "\\\\srv\\share", "\\\\srv\\share"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(normalize_path(c.path), kittest::windows_path_rules ? c.windows : c.posix) << c.path;

  const SiteFrame frame = make_site_frame(kittest::windows_path_rules ? "C:\\work\\site" : "/work/site", "");
  const std::string expected =
      kittest::windows_path_rules ? "C:\\work/site/lib/b.htm" : "/work/site/lib/b.htm";
  // A path relative to the page, one from the site root and one from the current folder must all
  // end in the same spelling.
  EXPECT_EQ(resolve_file_part(frame, "lib/a.htm", "b.htm"), expected);
  EXPECT_EQ(resolve_file_part(frame, "lib/a.htm", "/lib/b.htm"), expected);
  EXPECT_EQ(absolute_path(frame, "lib/x/../b.htm"), expected);
}

TEST(SitePaths, ReferencesResolvedAgainstThePageOrTheRoot) {
  const SiteFrame frame = make_site_frame("/site", "");
  EXPECT_EQ(frame.root, "/site");
  // A leading slash means the site root even when the page itself has an absolute path, but ".."
  // may climb out of the site, as ../up.html does. The slash after library/ is lost, so the folder
  // form has to be read from the reference itself.
  const struct {
    const char* page;
    const char* file;
    const char* path;
  } cases[] = {
      {"index.html", "intro.html", "/site/intro.html"},
      {"index.html", "library/", "/site/library"},
      {"index.html", "../up.html", "/up.html"},
      {"library/os.html", "../index.html", "/site/index.html"},
      {"library/os.html", "./sys.html", "/site/library/sys.html"},
      {"library/os.html", "..", "/site"},
      {"library/os.html", "/license.html", "/site/license.html"},
      {"./a/b/page.htm", "c/../d.htm", "/site/a/b/d.htm"},
      {"/abs/dir/page.htm", "x.htm", "/abs/dir/x.htm"},
      {"/abs/dir/page.htm", "/x.htm", "/site/x.htm"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(resolve_file_part(frame, c.page, c.file), c.path) << c.page << " " << c.file;

  // The root option: relative to the current folder, or absolute.
  EXPECT_EQ(resolve_file_part(make_site_frame("/site", "docs"), "docs/a/p.html", "/b.html"),
            "/site/docs/b.html");
  EXPECT_EQ(resolve_file_part(make_site_frame("/site", "/srv/www/"), "p.html", "/b.html"), "/srv/www/b.html");
  // The relative root is joined to /site first, and its ".." then removes site.
  EXPECT_EQ(make_site_frame("/site", "../other").root, "/other");
  // A current folder that cannot be named leaves relative paths relative.
  EXPECT_EQ(resolve_file_part(make_site_frame("", ""), "sub/p.html", "../q.html"), "q.html");
  EXPECT_EQ(absolute_path(frame, "sub/../p.html"), "/site/p.html");
}

TEST(SitePaths, ReferencePartsAndFolderForms) {
  // The first # ends the file part, and a ? counts only before it: a.html?x=1#y?z gives a.html and
  // y?z. has_fragment tells a.html# from a.html, as the fragment is empty in both. The folder
  // column goes by form alone, so lib is false whatever is on the disk.
  const struct {
    const char* ref;
    const char* file;
    bool has_fragment;
    const char* fragment;
    bool folder;
  } cases[] = {
      {"a.html", "a.html", false, "", false},
      {"a.html#x", "a.html", true, "x", false},
      {"a.html#", "a.html", true, "", false},
      {"#", "", true, "", false},
      {"", "", false, "", false},
      {"#a#b", "", true, "a#b", false},
      {"lib/", "lib/", false, "", true},
      {"lib/#top", "lib/", true, "top", true},
      {"..", "..", false, "", true},
      {"a/.", "a/.", false, "", true},
      {"lib", "lib", false, "", false},
      {"a.htm/..", "a.htm/..", false, "", true},
      // A query is no part of the file part or the fragment.
      {"a.html?x=1", "a.html", false, "", false},
      {"a.html?x=1#y?z", "a.html", true, "y?z", false},
      {"?x#y", "", true, "y", false},
      {"lib/?q", "lib/", false, "", true},
  };
  for (const auto& c : cases) {
    ReferenceParts parts = split_reference(c.ref);
    EXPECT_EQ(parts.file, c.file) << c.ref;
    EXPECT_EQ(parts.has_fragment, c.has_fragment) << c.ref;
    EXPECT_EQ(parts.fragment, c.fragment) << c.ref;
    EXPECT_EQ(names_folder_by_form(parts.file), c.folder) << c.ref;
  }
  // The slash stays, so a file name can be appended directly.
  EXPECT_EQ(folder_part("library/os.html"), "library/");
  EXPECT_EQ(folder_part("index.html"), "");
  EXPECT_EQ(folder_part("/abs/x.htm"), "/abs/");
}

// A scheme starts with a letter and goes on with letters, digits, "+", "-" or "." up to the colon,
// which rules out 1a:b and a_b:c. Two leading slashes, in any mix with backslashes, announce a
// host; a single one does not.
TEST(SitePaths, AddressesBeginWithASchemeOrAHost) {
  const struct {
    const char* ref;
    bool address;
  } cases[] = {
      {"http://x.org/", true},   {"HTTP:y", true},
      {"mailto:me@x.org", true}, {"svn+ssh://h/p", true},
      {"x-y.z:1", true},         {"//host/path", true},
      {"a.html", false},         {"command/find_file.html#index-0-envvar:<P>_ROOT", false},
      {"a/b:c.html", false},     {"a.html?x=y:z", false},
      {"#frag:x", false},        {":x", false},
      {"1a:b", false},           {"a_b:c", false},
      {"/abs:x", false},         {"", false},
      {"\\\\host\\share", true}, {"/\\host", true},
      {"\\/host", true},         {"\\x.html", false},
      {"a\\b:c.html", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_address(c.ref), c.address) << c.ref;
}

// Decoding is one pass from the left: in %%41 the first % has no two hex digits after it and
// stays, then %41 becomes A. %00 is left as typed, so no NUL gets into a path.
TEST(SitePaths, PercentEscapesDecoded) {
  const struct {
    const char* text;
    const char* decoded;
  } cases[] = {
      {"A%20Basic%20Starting%20Point.html", "A Basic Starting Point.html"},
      {"%e2%82%ac%2F%2f", "\xe2\x82\xac//"},
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz%4g", "%zz%4g"},
      {"%00x", "%00x"},
      {"%%41", "%A"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(percent_decoded(c.text), c.decoded) << c.text;
}

// The order shows in a%5Cb.html: its backslash appears only after the slashes were replaced, so it
// stays part of the name. Decoding first would turn it into a folder separator.
TEST(SitePaths, BackslashesAreSlashesBeforeEscapesAreDecoded) {
  const struct {
    const char* file;
    const char* path;
  } cases[] = {
      {"\\", "/"},
      {"sub\\page.html", "sub/page.html"},
      {"..\\up\\", "../up/"},
      {"a%5Cb.html", "a\\b.html"},
      {"x%20y\\z", "x y/z"},
      {"plain.html", "plain.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(url_path_decoded(c.file), c.path) << c.file;
}

}  // namespace
