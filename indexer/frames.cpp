#include "indexer/frames.h"

#include <string>

#include "common/files.h"
#include "common/messages.h"

namespace {

struct FramePages {
  bool opened = false;
  bool closed = false;
  FILE* frame_page = nullptr;
  FILE* index_page = nullptr;
};

FramePages pages;

void open_pages(const IndexRun& run) {
  const IndexSettings& s = run.settings;
  pages.opened = true;
  std::string frame_name = s.root + "frm.htm";
  std::string index_name = s.root + "idx.htm";
  open_or_die(&pages.frame_page, frame_name.c_str(), "w");
  open_or_die(&pages.index_page, index_name.c_str(), "w");
  std::fprintf(pages.frame_page,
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
  std::fprintf(pages.index_page,
               "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
               "<html>\n"
               "<head>\n"
               "  <title>%s</title>\n"
               "  <base target=\"help\">\n"
               "</head>\n"
               "<body>\n",
               s.title.c_str());
}

void write_nbsp_indent(FILE* page, int level) {
  for (int i = 1; i < level; ++i) std::fputs("&nbsp;&nbsp;", page);
}

}  // namespace

void frames_entry(const IndexRun& run, const IndexEntry& entry) {
  const IndexSettings& s = run.settings;
  if (!pages.opened) open_pages(run);

  std::string anchor = entry.text;
  for (char& c : anchor)
    if (c == ' ') c = '_';
  const char* help = s.help_file_name.c_str();

  if (!s.old_indents) {
    std::string prefix, suffix;
    if (s.indent && entry.level >= 2) {
      int k = entry.level - 1;
      char margin[32];
      std::snprintf(margin, sizeof margin, k % 2 ? "%d.5" : "%d.0", k / 2);
      prefix = std::string("<div style=\"margin-left: ") + margin + "em\">";
      suffix = "</div>";
    }
    for (FILE* page : {pages.index_page, pages.frame_page})
      std::fprintf(page, "%s<a href=\"%s#%s\">%s</a><br>%s\n", prefix.c_str(), help,
                   anchor.c_str(), entry.text, suffix.c_str());
    return;
  }

  if (s.indent) write_nbsp_indent(pages.index_page, entry.level);
  std::fprintf(pages.index_page, "<a href=\"%s#%s\">%s</a><br>\n", help, anchor.c_str(),
               entry.text);
  write_nbsp_indent(pages.frame_page, entry.level);
  std::fprintf(pages.frame_page, "<a href=\"%s#%s\">%s</a><br>\n", help, anchor.c_str(),
               entry.text);
}

void finish_frames(const IndexRun& run) {
  if (!run.settings.frames || pages.closed) return;
  if (!pages.opened) open_pages(run);
  pages.closed = true;
  std::fputs("</body>\n</html>\n", pages.index_page);
  std::fputs("  </noframe>\n</frameset>\n</html>\n", pages.frame_page);
  close_or_die(pages.index_page, (run.settings.root + "idx.htm").c_str());
  close_or_die(pages.frame_page, (run.settings.root + "frm.htm").c_str());
}
