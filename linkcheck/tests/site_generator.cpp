#include "common/testsupport/platform_expect.h"
#include "linkcheck/tests/site_generator.h"

#include <random>

#include "common/testsupport/run_program.h"

namespace {

struct Generator {
  std::mt19937 random;
  explicit Generator(unsigned seed) : random(seed) {}

  std::size_t below(std::size_t n) { return n ? random() % n : 0; }
  bool chance(int percent) { return int(random() % 100) < percent; }
  template <typename T>
  const T& pick(const std::vector<T>& items) { return items[below(items.size())]; }

  std::string vary_case(std::string name) {
    if (chance(70)) return name;
    for (char& c : name)
      if (chance(40)) c = (c >= 'a' && c <= 'z') ? char(c - 32) : (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
    return name;
  }
};

const std::vector<std::string> page_pool = {
    "index.htm", "intro.htm", "Intro.htm", "a.htm",   "A.htm",    "b.html",   "CAPS.HTM",
    "page1.htm", "page10.htm", "ab.htm",   "sub/x.htm", "Sub/Y.htm", "notes.htm", "zz.HTML",
};
const std::vector<std::string> picture_pool = {
    "logo.gif", "Logo.GIF", "a.gif", "data.gif", "pic.jpg", "Photo.JPG", "p.png", "sub/s.gif", "bg.jpg",
};
const std::vector<std::string> download_pool = {"x.zip", "Setup.exe", "disk.dmg", "doc.pdf", "notes.txt"};
const std::vector<std::string> mark_pool = {"top", "Top", "end", "", "sec1", "sec10", "a b", "x#y"};
const std::vector<std::string> odd_refs = {
    "",         "#",        "http://example.org/a.htm", "HTTP:x", "https://s.org", "mailto:me@x.org",
    "ftp:f",    "../up.htm", "./a.htm",  "a.htm?x=1", "missing.htm", "gone.gif", "sub/",
    "a%2Fb.htm", "A%2fB.HTM", "sub//x.htm", "*.gif", "a.htm/..", "no.pdf#p2",
};

std::string random_ref(Generator& g, const std::vector<std::string>& pages, const std::vector<std::string>& others) {
  switch (g.below(6)) {
    case 0:
    case 1:
      return g.vary_case(g.pick(pages));
    case 2:
      return g.vary_case(g.pick(pages)) + "#" + g.pick(mark_pool);
    case 3:
      return "#" + g.pick(mark_pool);
    case 4:
      return g.vary_case(g.pick(others));
    default:
      return g.pick(odd_refs);
  }
}

std::string random_page(Generator& g, const std::vector<std::string>& pages, const std::vector<std::string>& others) {
  std::string html;
  std::size_t pieces = g.below(25);
  for (std::size_t i = 0; i < pieces; ++i) {
    switch (g.below(14)) {
      case 0:
      case 1:
      case 2:
        html += "<a href=\"" + random_ref(g, pages, others) + "\">link</a>";
        break;
      case 3:
        html += "<A NAME=\"" + g.pick(mark_pool) + "\">";
        break;
      case 4:
        html += "<img src=\"" + g.vary_case(g.pick(others)) + "\" alt=x>";
        break;
      case 5:
        html += "<body background=\"" + random_ref(g, pages, others) + "\">";
        break;
      case 6:
        html += "<frame src=\"" + random_ref(g, pages, others) + "\" name=\"f\">";
        break;
      case 7:
        html += " mentions " + g.vary_case(g.pick(g.chance(50) ? pages : others)) + " in text ";
        break;
      case 8:
        html += "\n";
        break;
      case 9:
        html += "\r\n\n";
        break;
      case 10:
        // Over-long values and lines: pieces of 1,999 characters.
        html += "<a href=\"" + std::string(1990 + g.below(30), 'q') + g.pick(pages) + "\">";
        break;
      case 11:
        // A name at the boundary of two pieces of an over-long line.
        html += '\n';
        html.append(1993 + g.below(7), 'w');
        html += g.pick(g.chance(50) ? pages : others);
        html += '\n';
        break;
      case 12:
        html += g.chance(50) ? "<a href=\"unclosed" : "<a href=";
        break;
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
  if (pages.empty()) pages.push_back("index.htm");
  for (const auto* pool : {&picture_pool, &download_pool})
    for (const std::string& name : *pool)
      if (g.chance(40)) others.push_back(name);
  // Names that are referred to but do not exist.
  std::vector<std::string> referred_pages = pages, referred_others = others;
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
  if (g.chance(10) && kittest::names_hold_control_characters)
    kittest::write_file(folder / "bad\nname.htm", "<a href=\"index.htm\">");

  const std::vector<std::vector<std::string>> pattern_sets = {
      {}, {"*.htm"}, {"*.htm*"}, {"a*.htm", "*.htm"}, {"*.xyz", "*.html"}, {"sub/*.htm", "*.htm"}, {"*.HTM"},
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
