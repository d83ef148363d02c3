/*
 * Fills a folder with random linked pages and files and chooses the command-line options and
 * patterns for a run over them. Both generators first draw which pool names exist, then add
 * missing names to copies of those lists and build the page text from the copies, so links lead to
 * present and absent files alike. One Generator goes by reference through the helpers, and its
 * place in the random sequence is the state they share. Adding, dropping or reordering a draw
 * therefore changes what the same seed gives from there on.
 */
#include "common/testsupport/platform_expect.h"
#include "linkcheck/tests/site_generator.h"

#include <random>

#include "common/testsupport/run_program.h"

namespace {

// The standard fixes the number sequence of std::mt19937, and the helpers reduce it with % because
// the library's distributions may differ between implementations.
struct Generator {
  std::mt19937 random;
  explicit Generator(unsigned seed) : random(seed) {}

  // The result lies in 0 to n - 1; below(0) returns 0 and takes nothing from the sequence.
  std::size_t below(std::size_t n) { return n ? random() % n : 0; }
  bool chance(int percent) { return int(random() % 100) < percent; }
  // items must not be empty, as items[0] would then not exist. The result refers into items, so a
  // temporary list has to outlive its use.
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[below(items.size())];
  }

  // About 70 of 100 names come back unchanged. In the rest each character has a 40% chance to
  // switch case: ASCII letters lie 32 apart ('a' is 97, 'A' 65), and digits, dots and slashes
  // stay.
  std::string vary_case(std::string name) {
    if (chance(70)) return name;
    for (char& c : name)
      if (chance(40)) c = (c >= 'a' && c <= 'z') ? char(c - 32) : (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
    return name;
  }
};

// Some names differ only in letter case, such as a.htm and A.htm; where the file system ignores
// case, such a pair ends up as one file.
const std::vector<std::string> page_pool = {
    "index.htm", "intro.htm",  "Intro.htm", "a.htm",     "A.htm",     "b.html",    "CAPS.HTM",
    "page1.htm", "page10.htm", "ab.htm",    "sub/x.htm", "Sub/Y.htm", "notes.htm", "zz.HTML",
};
const std::vector<std::string> picture_pool = {
    "logo.gif", "Logo.GIF", "a.gif", "data.gif", "pic.jpg", "Photo.JPG", "p.png", "sub/s.gif", "bg.jpg",
};
const std::vector<std::string> download_pool = {"x.zip", "Setup.exe", "disk.dmg", "doc.pdf", "notes.txt"};
// The empty mark leaves a bare "#" at the end of a reference, and "x#y" puts a second # into it,
// as in a.htm#x#y.
const std::vector<std::string> mark_pool = {"top", "Top", "end", "", "sec1", "sec10", "a b", "x#y"};
const std::vector<std::string> odd_refs = {
    "",
    "#",
    "http://example.org/a.htm",
    "HTTP:x",
    "https://s.org",
    "mailto:me@x.org",
    "ftp:f",
    "../up.htm",
    "./a.htm",
    "a.htm?x=1",
    "missing.htm",
    "gone.gif",
    "sub/",
    "a%2Fb.htm",
    "A%2fB.HTM",
    "sub//x.htm",
    "*.gif",
    "a.htm/..",
    "no.pdf#p2",
};

// Of six equal draws two give a page, one a page with a mark, one a mark alone, one another file
// and one an odd reference. Marks do not pass through vary_case.
std::string random_ref(Generator& g, const std::vector<std::string>& pages,
                       const std::vector<std::string>& others) {
  switch (g.below(6)) {
    case 0:
    case 1: return g.vary_case(g.pick(pages));
    case 2: return g.vary_case(g.pick(pages)) + "#" + g.pick(mark_pool);
    case 3: return "#" + g.pick(mark_pool);
    case 4: return g.vary_case(g.pick(others));
    default: return g.pick(odd_refs);
  }
}

// Joins 0 to 24 pieces drawn independently, so a page may be empty, and an unclosed quote or
// random bytes in one piece can swallow the markup of the next.
std::string random_page(Generator& g, const std::vector<std::string>& pages,
                        const std::vector<std::string>& others) {
  std::string html;
  std::size_t pieces = g.below(25);
  for (std::size_t i = 0; i < pieces; ++i) {
    switch (g.below(14)) {
      case 0:
      case 1:
      case 2: html += "<a href=\"" + random_ref(g, pages, others) + "\">link</a>"; break;
      case 3: html += "<A NAME=\"" + g.pick(mark_pool) + "\">"; break;
      case 4: html += "<img src=\"" + g.vary_case(g.pick(others)) + "\" alt=x>"; break;
      case 5: html += "<body background=\"" + random_ref(g, pages, others) + "\">"; break;
      case 6: html += "<frame src=\"" + random_ref(g, pages, others) + "\" name=\"f\">"; break;
      case 7: html += " mentions " + g.vary_case(g.pick(g.chance(50) ? pages : others)) + " in text "; break;
      case 8: html += "\n"; break;
      case 9: html += "\r\n\n"; break;
      case 10:
        // Over-long values and lines: pieces of 1,999 characters.
        html += "<a href=\"" + std::string(1990 + g.below(30), 'q') + g.pick(pages) + "\">";
        break;
      case 11:
        // A name at the boundary of two pieces of an over-long line.
        html += '\n';
        // After 1,993 w's the first piece has room for six more characters, so index.htm is cut
        // into "index." and "htm"; after 1,999 the name starts the second piece.
        html.append(1993 + g.below(7), 'w');
        html += g.pick(g.chance(50) ? pages : others);
        html += '\n';
        break;
      case 12: html += g.chance(50) ? "<a href=\"unclosed" : "<a href="; break;
      // Reached for 13 only: 0 to 19 bytes of any value, NUL, quotes and angle brackets included.
      default: {
        std::string bytes;
        for (std::size_t n = g.below(20); n > 0; --n) bytes.push_back(char(g.below(256)));
        html += bytes;
        break;
      }
    }
  }
  return html;
}

}  // namespace

GeneratedSite generate_site(const std::filesystem::path& folder, unsigned seed) {
  Generator g(seed);
  std::vector<std::string> pages, others;
  for (const std::string& name : page_pool)
    if (g.chance(45)) pages.push_back(name);
  // The loop over the other files picks from pages, and pick needs at least one item.
  if (pages.empty()) pages.push_back("index.htm");
  for (const auto* pool : {&picture_pool, &download_pool})
    for (const std::string& name : *pool)
      if (g.chance(40)) others.push_back(name);
  // Names that are referred to but do not exist.
  std::vector<std::string> referred_pages = pages, referred_others = others;
  // Just the copies get the missing name, while the loops below write pages and others. With 4
  // pages, one page pick in 5 on average names a file that is not there.
  referred_pages.push_back("missing.htm");
  referred_others.push_back("missing.gif");

  for (const std::string& page : pages) {
    std::filesystem::create_directories((folder / page).parent_path());
    kittest::write_file(folder / page, random_page(g, referred_pages, referred_others));
  }
  for (const std::string& other : others) {
    std::filesystem::create_directories((folder / other).parent_path());
    kittest::write_file(folder / other, g.chance(30) ? g.pick(pages) : std::string());
  }
  // The chance stands before the platform test so that its draw is made everywhere; the other way
  // round, the options drawn below would depend on the platform.
  if (g.chance(10) && kittest::names_hold_control_characters)
    kittest::write_file(folder / "bad\nname.htm", "<a href=\"index.htm\">");

  // The empty set gives the run no patterns. Other sets name a page twice (a*.htm with *.htm, or
  // index.htm repeated) or hold a pattern that matches nothing, like *.xyz.
  const std::vector<std::vector<std::string>> pattern_sets = {
      {},
      {"*.htm"},
      {"*.htm*"},
      {"a*.htm", "*.htm"},
      {"*.xyz", "*.html"},
      {"sub/*.htm", "*.htm"},
      {"*.HTM"},
      {"index.htm", "index.htm"},
      // Absolute records, re-opened by resolving every component from "/".
      {folder.string() + "/*.htm", "*.html"},
  };
  const std::vector<std::vector<std::string>> option_sets = {
      {}, {"-c"}, {"-cu"}, {"-r"}, {"-r", "-cl"}, {"-h", "-:"}, {"-a10"}, {"-cu", "-a0", "-h"}, {"-u-"},
  };
  GeneratedSite site;
  site.options = g.pick(option_sets);
  for (const std::string& pattern : g.pick(pattern_sets)) site.options.push_back(pattern);
  return site;
}

namespace {

// Files and folders that differ only in case stand side by side here (lib/a.html and lib/A.html,
// lib/ and Lib/). docs/ has pages of its own because generate_tree can make it the site root.
const std::vector<std::string> tree_pages = {
    "index.html",     "index.htm",   "about.html",      "FAQ.html",       "faq.html",
    "lib/index.html", "lib/a.html",  "lib/A.html",      "lib/deep/b.htm", "Lib/c.html",
    "docs/index.htm", "docs/p.html", "docs/sub/q.html",
};
const std::vector<std::string> tree_others = {
    "img/logo.gif", "img/Logo.gif",   "pic.png",   "lib/data.zip",
    "x.pdf",        "docs/img/d.jpg", "Photo.JPG", "img/a b.gif",
};
const std::vector<std::string> tree_marks = {"top", "Top", "sec1", "", "a b", "os.path", "a:b", "q&amp;a"};
// Several are other spellings of a plain target: #%74op is #top, lib/a%2Ehtml is lib/a.html and
// &#x2f;lib/ is /lib/. Others climb above the top or use backslashes as separators.
const std::vector<std::string> tree_odd_refs = {
    "",
    "#",
    "./",
    "../",
    "..",
    ".",
    "/",
    "lib/",
    "lib",
    "/lib/",
    "Lib/",
    "lib/deep/",
    "missing/",
    "img/",
    "missing.html",
    "../nowhere/x.html",
    "lib/gone/",
    "http://x.org/",
    "mailto:m",
    "HTTP:y",
    "a.html?x=1",
    "lib//a.html",
    "./lib/./a.html",
    "lib/a.html/",
    "x.pdf#page2",
    "/docs/",
    "?q",
    "a.html?x=1#top",
    "about.html?x#sec1",
    "//host/x.html",
    "about.html#a:b",
    "about.html#a%20b",
    "#%74op",
    "#TOP",
    "lib/a%2Ehtml",
    "img/a%20b.gif",
    "img/a b.gif",
    "../../../about.html",
    "/../lib/",
    "img",
    "git&#45;x.html",
    "&#x2f;lib/",
    "s.css",
    "j.js#x",
    "lib\\a.html#top",
    "\\",
    "..\\lib\\",
    "\\\\host\\x.html",
    "img\\a%20b.gif",
};

// The path of `to` (from the tree's top) as written in a page of folder
// `from`: up to the top and down again, or shorter when they share folders.
std::string relative_from(Generator& g, const std::string& from, const std::string& to) {
  // From docs/sub/ to docs/p.html, taking off the shared docs/ leaves sub/ and p.html, hence
  // ../p.html; without that step the result is ../../docs/p.html.
  std::string up;
  std::string rest = to;
  std::string folder = from;
  if (g.chance(60)) {
    // Take the shared folders off both.
    while (!folder.empty()) {
      // folder must be empty or end in a slash, as folder_of returns it. With no slash, find gives
      // npos, slash + 1 wraps to 0, and the empty first part would match forever.
      std::size_t slash = folder.find('/');
      std::string first = folder.substr(0, slash + 1);
      if (rest.compare(0, first.size(), first) != 0) break;
      folder.erase(0, first.size());
      rest.erase(0, first.size());
    }
  }
  for (char c : folder)
    if (c == '/') up += "../";
  if (g.chance(15)) up = "./" + up;
  return up + rest;
}

// Keeps the last slash: docs/sub/q.html gives docs/sub/, and pic.png gives an empty string.
std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string tree_ref(Generator& g, const std::string& page, const std::vector<std::string>& pages,
                     const std::vector<std::string>& others, const std::string& root) {
  const std::string from = folder_of(page);
  // With root docs/, docs/p.html becomes /p.html. An empty root is the start of every target, so
  // lib/a.html becomes /lib/a.html. The chance is drawn whether or not the target qualifies.
  auto written = [&](const std::string& target) {
    // From the site root, when the target lies under it.
    if (g.chance(25) && target.compare(0, root.size(), root) == 0) return "/" + target.substr(root.size());
    return relative_from(g, from, target);
  };
  switch (g.below(8)) {
    case 0:
    case 1: return g.vary_case(written(g.pick(pages)));
    case 2: return g.vary_case(written(g.pick(pages))) + "#" + g.pick(tree_marks);
    case 3: return "#" + g.pick(tree_marks);
    case 4: return written(g.pick(pages)) + "#";
    case 5: return g.vary_case(written(g.pick(others)));
    default: return g.pick(tree_odd_refs);
  }
}

// A value as a page may write it: double-quoted, single-quoted or (when it
// can stand so) unquoted, now and then with a character reference.
std::string quoted(Generator& g, std::string value) {
  // a.html becomes &#97;.html. The cast keeps bytes above 127 from turning into negative numbers,
  // which no character reference can hold.
  if (!value.empty() && g.chance(15))
    value = "&#" + std::to_string(int(static_cast<unsigned char>(value[0]))) + ";" + value.substr(1);
  // An empty value needs its quotes to be seen as a value, and the listed characters may not stand
  // in an unquoted one.
  const bool bare = !value.empty() && value.find_first_of(" \t\n\"'=<>`") == std::string::npos;
  // below(4) cannot return 4, so a value that needs quotes never reaches the unquoted case; 1 to 3
  // give double quotes.
  switch (g.below(bare ? 5 : 4)) {
    case 0: return "'" + value + "'";
    case 4: return value;
    default: return "\"" + value + "\"";
  }
}

// The ways pages refer to things besides <a href> and <img src>.
std::string other_reference(Generator& g, const std::string& ref, const std::string& picture) {
  switch (g.below(12)) {
    case 0: return "<link rel=stylesheet href=" + quoted(g, ref) + ">";
    // content stands before http-equiv, so the target is met before the tag proves to be a
    // refresh; one time in five it is not one.
    case 10:
      return "<meta content=" + quoted(g, (g.chance(50) ? "0; URL=" : "2,") + ref) +
             " http-equiv=" + quoted(g, g.chance(80) ? "Refresh" : "expires") + ">";
    case 1: return "<script src=" + quoted(g, ref) + "></script>";
    case 2: return "<iframe src=" + quoted(g, ref) + "></iframe>";
    case 3: return "<form action=" + quoted(g, ref) + "><area href=" + quoted(g, ref) + ">";
    case 4: return "<q cite=" + quoted(g, ref) + ">";
    case 5: return "<img srcset=\"" + picture + " 1x, " + ref + " 2x\">";
    case 6: return "<div style=\"background: url('" + picture + "')\">";
    case 7: return "<style>\np { background: url(" + picture + ") }\n</style>";
    case 8: return "<video src=" + quoted(g, ref) + " poster=" + quoted(g, picture) + "></video>";
    // The link stands in a comment and in script text, where a browser sees no link.
    case 9: return "<!-- <a href=\"" + ref + "\"> --><script>w('<a href=\"" + ref + "\">')</script>";
    default: return "<p>5\" long</p><a href=" + quoted(g, ref) + ">";
  }
}

std::string tree_page(Generator& g, const std::string& page, const std::vector<std::string>& pages,
                      const std::vector<std::string>& others, const std::string& root) {
  std::string html;
  // The base comes before the other pieces, so it precedes each reference of the page. quoted
  // copies the picked string before the temporary list is gone.
  if (g.chance(8))
    html += "<base href=" +
            quoted(g, g.pick(std::vector<std::string>{"lib/", "../", "about.html", "http://x.org/", "#x",
                                                      "lib\\"})) +
            ">";
  std::size_t pieces = g.below(22);
  for (std::size_t i = 0; i < pieces; ++i) {
    switch (g.below(14)) {
      case 12:
      case 13:
        // others takes the place of pages too, so the picture argument is never a name from the
        // page list.
        html += other_reference(g, tree_ref(g, page, pages, others, root),
                                tree_ref(g, page, others, others, root));
        break;
      case 0:
      case 1:
      case 2: html += "<a href=\"" + tree_ref(g, page, pages, others, root) + "\">link</a>"; break;
      case 3: html += "<A NAME=\"" + g.pick(tree_marks) + "\">"; break;
      case 4:
        html += "<h2 id=\"" + g.pick(tree_marks) + "\">x</h2><span class=\"c\" Id=\"" + g.pick(tree_marks) +
                "\">";
        break;
      case 5:
        html +=
            "<img src=\"" + tree_ref(g, page, others, others, root) + "\" id=\"" + g.pick(tree_marks) + "\">";
        break;
      case 6: html += "<frame src=\"" + tree_ref(g, page, pages, others, root) + "\">"; break;
      case 7: html += " mentions " + g.vary_case(g.pick(g.chance(50) ? pages : others)) + " in text "; break;
      case 8: html += "\n"; break;
      // Of these attributes only id=no is an id: data-id is a different name, and title merely has
      // the value id.
      case 9: html += "<div data-id=\"no\" id=no title=\"id\"><a href=\"unclosed"; break;
      case 10:
        html += "\n" + std::string(1990 + g.below(30), 'w') + "<a href=\"" +
                tree_ref(g, page, pages, others, root) + "\">\n";
        break;
      default: {
        std::string bytes;
        for (std::size_t n = g.below(12); n > 0; --n) bytes.push_back(char(g.below(256)));
        html += bytes;
        break;
      }
    }
  }
  return html;
}

}  // namespace

GeneratedSite generate_tree(const std::filesystem::path& folder, unsigned seed) {
  Generator g(seed);
  std::vector<std::string> pages, others;
  for (const std::string& name : tree_pages)
    if (g.chance(55)) pages.push_back(name);
  if (pages.empty()) pages.push_back("index.html");
  for (const std::string& name : tree_others)
    if (g.chance(45)) others.push_back(name);
  std::vector<std::string> referred_pages = pages, referred_others = others;
  referred_pages.push_back("lib/missing.html");
  referred_others.push_back("img/missing.gif");
  // The site root: the current folder, or docs/ (then run with -sdocs or
  // its absolute path).
  const int root_kind = int(g.below(3));
  // The slash at the end matters: tree_ref cuts root.size() characters off docs/p.html and puts
  // "/" in front. With "docs" alone that would give //p.html, which reads as a host.
  const std::string root = root_kind == 0 ? std::string() : std::string("docs/");

  for (const std::string& page : pages) {
    std::filesystem::create_directories((folder / page).parent_path());
    kittest::write_file(folder / page, tree_page(g, page, referred_pages, referred_others, root));
  }
  for (const std::string& other : others) {
    std::filesystem::create_directories((folder / other).parent_path());
    kittest::write_file(folder / other, g.chance(30) ? g.pick(pages) : std::string());
  }
  // The odd references include img/ and img; the folder is there even when no picture in it was
  // drawn.
  std::filesystem::create_directories(folder / "img");
  // Begins like the frame page that the orphan search passes over under -s. vaskidx.htm is not
  // written, so the first frame leads nowhere.
  if (g.chance(15))
    kittest::write_file(folder / "vaskfrm.htm",
                        "<html>\r\n<head>\r\n<title>Help</title>\r\n</head>\r\n<frameset cols=\"35%,*\">\r\n"
                        "  <frame src=\"vaskidx.htm\"> <frame src=\"index.html\" name=\"help\">\r\n");
  bool alias = g.chance(25) && kittest::has_symlinks;
  if (alias) std::filesystem::create_directory_symlink("lib", folder / "alias");

  const std::vector<std::vector<std::string>> pattern_sets = {
      {"*.html", "lib/*.html", "lib/deep/*.htm"},
      {"*.htm*", "lib/*.htm*", "Lib/*.html", "docs/*.htm*", "docs/sub/*.html"},
      {},
      {"*.html", "*.html", "lib/*.html"},
      {"docs/*.htm*", "docs/sub/*.html", "lib/*.html"},
      {folder.string() + "/lib/*.html", "*.html", "./lib/deep/*.htm"},
      {"alias/*.html", "*.htm*", "lib/deep/*.htm"},
  };
  const std::vector<std::vector<std::string>> option_sets = {
      {}, {"-c"}, {"-cu"}, {"-r"}, {"-r", "-cl"}, {"-h", "-:"}, {"-a10"}, {"-u-"}, {"-c", "-s-", "-s"},
  };
  GeneratedSite site;
  // Each option set in turn, so that a short run (the sanitized tests run
  // few seeds) still meets every one of them; the draw is still made, so
  // that the rest of each tree stays as it was.
  g.pick(option_sets);
  // There are nine sets: seeds 1 to 9 take indexes 0 to 8, and seed 10 starts again at 0.
  site.options = option_sets[(seed - 1) % option_sets.size()];
  // These options must name the same folder as root. In /alias/../docs the ".." leads back to
  // folder both by the text and through the link, because lib lies directly in folder.
  if (root_kind == 0)
    site.options.push_back("-s");
  else if (root_kind == 1)
    site.options.push_back("-sdocs");
  else
    site.options.push_back("-s" + folder.string() + (alias ? "/alias/../docs" : "/docs/"));
  for (const std::string& pattern : g.pick(pattern_sets)) site.options.push_back(pattern);
  return site;
}
