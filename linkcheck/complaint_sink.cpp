/*
 * Formats a complaint in the manner of printf and moves it into the sink.
 */
#include "linkcheck/complaint_sink.h"

#include <cstdarg>

#include "common/text_format.h"

void complain(ComplaintSink& sink, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = format_text_v(format, args);
  va_end(args);
  sink.complain(std::move(text));
}
