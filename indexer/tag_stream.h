// Splitting a byte stream into tags. A tag runs from a '<' to the first '>'
// after it, when that '>' comes within tag_body_limit bytes of the '<'. A
// '<' with no '>' that close is dropped, and reading goes on tag_body_limit
// + 1 bytes after it; one still open at the end of the stream is dropped.
// Everything between tags is passed over without being looked at byte by
// byte: the delimiters of 64 bytes are found at once (common/byte_search.h),
// and only their positions are visited.
//
// `Marks` chooses the delimiter search (FastTagMarks or PortableTagMarks);
// both give the same tags.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "common/byte_search.h"

// A tag counts when it closes within this many bytes after its '<'.
inline constexpr size_t tag_body_limit = 201;
// The longest tag, from its '<' to its '>'.
inline constexpr size_t longest_tag = tag_body_limit + 1;

// Text between tags, for a reader that does not want it.
struct SkipText {
  void operator()(const char*, size_t) const {}
};

// Calls on_tag(tag, length) for every tag that lies wholly in [data, data +
// size), in order, the tag running from its '<' to its '>', and
// on_text(text, length) for the bytes before each tag since the last one
// (when there are any; the bytes of a dropped tag are among them) and for
// those after the last tag, up to the tag left open: tags and texts in turn
// give every byte up to there once. Reading starts outside any tag. Gives
// the offset of a tag left open by the end of the data (at most
// tag_body_limit bytes before the end), or size when there is none.
template <typename Marks, typename OnTag, typename OnText = SkipText>
size_t find_tags(const char* data, size_t size, OnTag&& on_tag, OnText&& on_text = OnText{}) {
  // The text is followed only for a reader that wants it.
  constexpr bool wants_text = !std::is_same_v<std::decay_t<OnText>, SkipText>;
  size_t start = 0;       // the open tag's '<'
  size_t text_start = 0;  // where the text after the last tag begins
  bool inside = false;
  for (size_t base = 0; base < size; base += tag_marks_chunk) {
    const size_t chunk = std::min(tag_marks_chunk, size - base);
    TagMarks marks;
    if (chunk == tag_marks_chunk) {
      marks = Marks::of(data + base);
    } else {
      char last[tag_marks_chunk] = {};  // no delimiters past the end
      std::memcpy(last, data + base, chunk);
      marks = Marks::of(last);
    }
    // Each delimiter used or passed over is cleared, so the lowest bit left
    // is always the next one. A new chunk's delimiters all come after
    // everything read so far.
    uint64_t opens = marks.opens;
    uint64_t closes = marks.closes;
    const size_t chunk_end = base + chunk;
    for (;;) {
      if (!inside) {
        if (!opens) break;
        const uint64_t open_bit = opens & (0 - opens);
        start = base + size_t(__builtin_ctzll(opens));
        closes &= 0 - (open_bit << 1);  // the '>' after it
        inside = true;
      }
      const size_t limit = start + tag_body_limit;  // the last place for its '>'
      if (closes) {
        const uint64_t close_bit = closes & (0 - closes);
        const size_t close = base + size_t(__builtin_ctzll(closes));
        if (close <= limit) {
          if constexpr (wants_text) {
            if (start > text_start) on_text(data + text_start, start - text_start);
            text_start = close + 1;
          }
          on_tag(data + start, close - start + 1);
          opens &= 0 - (close_bit << 1);  // the '<' after it
          closes &= closes - 1;
          inside = false;
          continue;
        }
      } else if (limit >= chunk_end) {
        break;  // it may still close in the next chunk
      }
      // Too long: dropped; reading goes on tag_body_limit + 1 bytes after
      // its '<', which is never past this chunk.
      inside = false;
      const size_t next = limit + 1 - base;
      if (next >= tag_marks_chunk) break;
      const uint64_t from_next = ~uint64_t(0) << next;
      opens &= from_next;
      closes &= from_next;
    }
  }
  const size_t end = inside ? start : size;
  if constexpr (wants_text)
    if (end > text_start) on_text(data + text_start, end - text_start);
  return end;
}

// Reads a stream through read(buffer, room) -> bytes read (0 at its end) in
// blocks of block_size bytes, and calls on_tag(tag, length) for each of its
// tags and on_text(text, length) for the text between them, as find_tags
// does; a text may come in several calls. A tag cut by a block's end is
// carried to the front of the buffer and read whole with the next block, so
// every tag lies in one piece of memory. A tag left open by the end of the
// stream is neither tag nor text.
template <typename Marks, typename Read, typename OnTag, typename OnText = SkipText>
void read_tags(size_t block_size, Read&& read, OnTag&& on_tag, OnText&& on_text = OnText{}) {
  const size_t capacity = tag_body_limit + block_size;
  std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(capacity);
  size_t carried = 0;
  for (;;) {
    const size_t n = read(buffer.get() + carried, capacity - carried);
    if (n == 0) return;  // a tag still open at the end is dropped
    const size_t size = carried + n;
    const size_t open = find_tags<Marks>(buffer.get(), size, on_tag, on_text);
    carried = size - open;
    std::memmove(buffer.get(), buffer.get() + open, carried);
  }
}
