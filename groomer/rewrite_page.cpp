#include "groomer/rewrite_page.h"

#include "groomer/rewrite_pass.h"

void rewrite_page_text(GroomRun& run, GroomState& s, const PageFile& page) {
  s = GroomState{};
  s.run = &run;
  s.path = page.path;
  s.line_end = page.line_end;
  s.input.swap(run.buffers.text);
  s.output.swap(run.buffers.spare);
  // Sized like the input, so that bytes are written in place; the output
  // grows past it only when the pass lengthens the text. What the buffer
  // held before is written over, not cleared.
  const std::size_t room = s.input.size() + s.input.size() / 8 + 64;
  if (s.output.capacity() < room) {
    s.output.clear();
    s.output.reserve(room);
  }
  if (s.output.size() < s.input.size()) s.output.resize(s.input.size());
  rewrite_pass(s);
}

void give_back_buffers(GroomRun& run, GroomState& s) {
  s.input.swap(run.buffers.text);
  s.output.swap(run.buffers.spare);
}
