#include "groomer/usage.h"

#include <cstdio>
#include <string>

#include "groomer/markers.h"

void print_usage(const GroomSettings& options) {
  const std::string uncurly(uncurly_marker), curly(curly_marker), nowrap(nowrap_marker),
      datetime(datetime_marker), close(close_marker);
  std::printf(
      "qzwrap [options] [AFN [AFN...]\n"
      "-c- don't make quotes cute, change &nbsp; to space for Komposer. Also\n"
      "%s text %s suppresses temporarily?\n"
      "-n- don't change &nbsp; to space for Komposer.\n"
      "-p- if cute quotes, don't reset them at paragraphs, and if unbalanced quotes,\n"
      "  make error.\n"
      "-dFilename Emit a debug file with map of double quotes if quote error. If no\n"
      "  name, use %s (incidentally, use two single quotes for inches).\n"
      "  Don't remove trailing spaces.\n"
      "-k keep temps\n"
      "-i- don't remove leading space indents.\n"
      "-t- don't remove trailing spaces or empty lines.\n"
      "-u- don't remove empty lines.\n"
      "-w%u   wrap margin (default)\n"
      "-- ops finished, so you can use a file with stupid -name\n"
      "If %s, don't wrap until <P>. And fix webx <A> problem.\n"
      "-x- Don't fix webx problems.    -f- don't dump disruptive-innovations junk\n"
      "-e Remove some extra CRLFs.\n"
      "-y- Don't date/time like %sxxx%s\n"
      "    (it's a kluje; no \"<\"s allowed in \"xxx\"!)\n"
      "(w32)\n",
      uncurly.c_str(), curly.c_str(), default_debug_map_name, static_cast<unsigned>(options.margin),
      nowrap.c_str(), datetime.c_str(), close.c_str());
}

void print_help() {
  std::printf(
      "qzwrap [options] [AFN [AFN...]\n"
      "Grooms HTML source files in place: breaks lines longer than the margin,\n"
      "removes indentation, trailing blanks and empty lines, turns straight quotes\n"
      "into curly quote entities, fills in date stamps and removes what HTML editors\n"
      "leave behind. The content of pre, script, style and textarea elements is left\n"
      "as it is, and quotes inside code, kbd, samp and tt stay straight. A changed\n"
      "page is kept first as a backup: page.htm as page.b~k.\n"
      "\n"
      "Each AFN is a file name or a wildcard pattern (quote it: '*.htm'); at least\n"
      "one is needed. Options and AFNs may stand in any order.\n"
      "A switch is on as -x and off as -x-; a value follows its letter directly.\n"
      "\n"
      "Layout:\n"
      "  -wN     wrap margin: break lines at the first blank after column N (70)\n"
      "  -i-     keep the blanks at the start of lines\n"
      "  -t-     skip the trim pass: keep trailing blanks and empty lines\n"
      "  -u-     the trim pass keeps empty lines\n"
      "  -e      also remove empty lines in the rewrite pass, after the first <p>\n"
      "Quotes:\n"
      "  -c-     no curly quotes, and no change of &nbsp; either\n"
      "  -n-     keep &nbsp; (by default it becomes a blank)\n"
      "  -p-     do not forget an open quote at a paragraph tag; a file whose\n"
      "          quotes do not pair up stops the run\n"
      "  -d[FILE]  with -p-, on unbalanced quotes write the file with a map of its\n"
      "          quotes to FILE (default %s); also skips the trim pass\n"
      "Other:\n"
      "  -y-     do not fill in the date stamp after %s\n"
      "  -f-     keep the comment icon of the HTML editor\n"
      "  -x-     in no-wrap passages, do not move a blank after a link tag before it\n"
      "  -k      keep the temporary files of the run\n"
      "  --      end of options: every later argument is an AFN\n"
      "  --help     this text\n"
      "  --version  the version\n"
      "  -?      the short usage text (exit status 17)\n"
      "\n"
      "Marker comments: %s (no wrapping up to the next <p>),\n"
      "%s ... %s (quotes as written),\n"
      "%s...%s (date stamp).\n"
      "Exit status: 0 done, 1 a fatal problem or a page another program changed,\n"
      "3 a file that could not be opened or written, 7 out of memory.\n"
      "See qzwrap(1).\n",
      default_debug_map_name, std::string(datetime_marker).c_str(), std::string(nowrap_marker).c_str(),
      std::string(uncurly_marker).c_str(), std::string(curly_marker).c_str(),
      std::string(datetime_marker).c_str(), std::string(close_marker).c_str());
}
