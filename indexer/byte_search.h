// The heading scanner's byte search, its one hot loop. Tags and the text
// between them are short, so an inlined search beats a call to memchr.
//
// This is the only place in tocmaker with processor-specific code: with SSE2
// the search looks at 16 bytes at a time; the portable search beside it
// handles the rest and is the whole search elsewhere. Both give the same
// answer.
#pragma once

#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The first `c` in [p, p + length), or nullptr; one byte at a time.
inline const char* find_byte_portable(const char* p, size_t length, char c) {
  for (const char* end = p + length; p < end; ++p)
    if (*p == c) return p;
  return nullptr;
}

// The first `c` in [p, p + length), or nullptr.
inline const char* find_byte(const char* p, size_t length, char c) {
#ifdef __SSE2__
  const char* end = p + length;
  const __m128i needle = _mm_set1_epi8(c);
  while (end - p >= 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, needle)));
    if (mask) return p + __builtin_ctz(mask);
    p += 16;
  }
  return find_byte_portable(p, size_t(end - p), c);
#else
  return find_byte_portable(p, length, c);
#endif
}
