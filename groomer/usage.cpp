/*
 * Prints the help text in a single printf call, filling in the marker texts, the debug map's
 * default name and the margin from the settings it is given.
 */
#include "groomer/usage.h"

#include <cstdio>
#include <string>

#include "groomer/markers.h"

void print_usage(const GroomSettings& options) {
  // printf's %s reads up to a terminating NUL, so the markers are copied into strings whose
  // c_str() supplies one.
  const std::string uncurly(uncurly_marker), curly(curly_marker), nowrap(nowrap_marker),
      datetime(datetime_marker), close(close_marker);
  // The arguments must follow the order of the conversions: two markers, the map name, the margin
  // for %u, then three markers. A line added with its own %s needs its argument at the same place,
  // and a literal percent sign must be doubled.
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
