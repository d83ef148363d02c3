/*
 * Writes the two pages of the frames version, a frameset page and an index page, each with a list
 * of the same links into the help file. frames_entry has open_pages write both page heads at the
 * first entry, then adds a link to each page. finish_frames must come after the last entry, since
 * it writes the closing tags and gives up both handles. The opened and closed flags in
 * run.frame_pages carry the state from call to call, so heads and closing tags are not written
 * twice.
 */
#include "indexer/frames.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/utf8.h"

std::string frame_page_name(const IndexSettings& s) { return s.root + "frm.htm"; }
std::string index_page_name(const IndexSettings& s) { return s.root + "idx.htm"; }

namespace {

void open_pages(IndexRun& run) {
  const IndexSettings& s = run.settings;
  FramePages& pages = run.frame_pages;
  pages.opened = true;
  std::string frame_name = frame_page_name(s);
  std::string index_name = index_page_name(s);
  pages.frame_page = open_file(frame_name.c_str(), "w");
  pages.index_page = open_file(index_name.c_str(), "w");
  // The frame name "help" must match the base target of the index page: that is what makes a link
  // followed in the left frame load in the right one. The noframe part stays open here, takes the
  // entries, and is closed by finish_frames.
  std::fprintf(pages.frame_page.get(),
               "<html>\n"
               "<head>\n"
               "<title>%s</title>\n"
               "</head>\n"
               "<frameset cols=\"%d%%,*\">\n"
               "  <frame src=\"%s\"> <frame src=\"%s\" name=\"help\">\n"
               "  <noframe>\n"
               "    (Your browser doesn't support frames for some reason; this is the\n"
               "    no-frames version of the help index)<br>\n",
               s.title.c_str(), s.percent, index_name.c_str(), s.help_file_name.c_str());
  std::fprintf(pages.index_page.get(),
               "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
               "<html>\n"
               "<head>\n"
               "  <title>%s</title>\n"
               "  <base target=\"help\">\n"
               "</head>\n"
               "<body>\n",
               s.title.c_str());
}

// Level 1 gets nothing, level 3 gets four blanks.
void write_nbsp_indent(FILE* page, int level) {
  for (int i = 1; i < level; ++i) std::fputs("&nbsp;&nbsp;", page);
}

// A text of the index (UTF-8, with -r) as HTML in ASCII, which reads the
// same whatever encoding a browser takes the page to be in: '&', '<', '>'
// and '"' as named references, every other character past ASCII as a
// numeric one.
std::string html_in_ascii(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    switch (c) {
      case '&':
        out += "&amp;";
        ++i;
        continue;
      case '<':
        out += "&lt;";
        ++i;
        continue;
      case '>':
        out += "&gt;";
        ++i;
        continue;
      case '"':
        out += "&quot;";
        ++i;
        continue;
    }
    // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative and
    // pass for ASCII.
    if (static_cast<unsigned char>(c) < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    // next_code_point also moves i past the whole sequence. The bytes C3 A9, for one, become
    // "&#233;".
    out += "&#" + std::to_string(uint32_t(next_code_point(text, i))) + ';';
  }
  return out;
}

}  // namespace

void frames_entry(IndexRun& run, const IndexEntry& entry) {
  const IndexSettings& s = run.settings;
  FramePages& pages = run.frame_pages;
  if (!pages.opened) open_pages(run);
  FILE* index_page = pages.index_page.get();
  FILE* frame_page = pages.frame_page.get();

  // The link goes to the entry's kept anchor, or to its text with
  // underscores for blanks. With -r both texts are UTF-8, written in ASCII.
  std::string anchor = entry.anchor ? entry.anchor : entry.text;
  if (!entry.anchor)
    for (char& c : anchor)
      if (c == ' ') c = '_';
  // Declared outside the branch because text may point into it until the links are written.
  std::string readable_text;
  const char* text = entry.text;
  if (s.readable) {
    anchor = html_in_ascii(anchor);
    readable_text = html_in_ascii(text);
    text = readable_text.c_str();
  }
  const char* help = s.help_file_name.c_str();

  if (!s.old_indents) {
    std::string prefix, suffix;
    if (s.indent && entry.level >= 2) {
      // Half an em for each level below the first, put together from integers: level 2 gives k = 1
      // and "0.5", level 3 gives "1.0", level 4 gives "1.5".
      int k = entry.level - 1;
      char margin[32];
      std::snprintf(margin, sizeof margin, k % 2 ? "%d.5" : "%d.0", k / 2);
      prefix = std::string("<div style=\"margin-left: ") + margin + "em\">";
      suffix = "</div>";
    }
    for (FILE* page : {index_page, frame_page})
      std::fprintf(page, "%s<a href=\"%s#%s\">%s</a><br>%s\n", prefix.c_str(), help, anchor.c_str(), text,
                   suffix.c_str());
    return;
  }

  // With the old indents, the indent setting governs the index page alone; the list in the frame
  // page is indented by level either way.
  if (s.indent) write_nbsp_indent(index_page, entry.level);
  std::fprintf(index_page, "<a href=\"%s#%s\">%s</a><br>\n", help, anchor.c_str(), text);
  write_nbsp_indent(frame_page, entry.level);
  std::fprintf(frame_page, "<a href=\"%s#%s\">%s</a><br>\n", help, anchor.c_str(), text);
}

void finish_frames(IndexRun& run) {
  FramePages& pages = run.frame_pages;
  if (!run.settings.frames || pages.closed) return;
  if (!pages.opened) open_pages(run);
  // Set before the closing writes, so a later call returns at once even if close_checked fails the
  // run.
  pages.closed = true;
  std::fputs("</body>\n</html>\n", pages.index_page.get());
  std::fputs("  </noframe>\n</frameset>\n</html>\n", pages.frame_page.get());
  close_checked(std::move(pages.index_page), index_page_name(run.settings).c_str());
  close_checked(std::move(pages.frame_page), frame_page_name(run.settings).c_str());
}
