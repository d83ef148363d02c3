// Where the checks of one reference put the texts of their complaints: the
// report, with the reference's page and line, or a store that the check
// pass keeps to write again where the same link comes back.
#pragma once

#include <string>

class ComplaintSink {
 public:
  virtual void complain(std::string text) = 0;

 protected:
  ~ComplaintSink() = default;
};

// The formatted text to the sink.
void complain(ComplaintSink& sink, const char* format, ...) __attribute__((format(printf, 2, 3)));
