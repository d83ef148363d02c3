// The rewrite pass's byte searches, its hot loops.
//
// This is the only place in qzwrap with processor-specific code. With SSE2
// (always there on x86-64) the searches look at 16 bytes at a time; the
// portable searches beside them give the same answers one byte at a time,
// and are the whole search elsewhere. The choice is made at compile time;
// tests call both.
#pragma once

#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The bytes of plain text: above blank, none of < > & " '.
inline constexpr auto plain_byte = [] {
  std::array<bool, 256> table{};
  for (int c = 33; c < 256; ++c) table[c] = true;
  for (unsigned char c : {'<', '>', '&', '"', '\''}) table[c] = false;
  return table;
}();

// The bytes of running text: plain text and the blanks (space and tab).
inline constexpr auto running_text_byte = [] {
  std::array<bool, 256> table = plain_byte;
  table[' '] = table['\t'] = true;
  return table;
}();

// The first byte in [p, limit) that is not running text, or limit; one byte
// at a time.
inline const char* skip_running_text_portable(const char* p, const char* limit) {
  while (p < limit && running_text_byte[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

// The first '>', '<', carriage return or line feed in [p, limit), or
// limit; one byte at a time.
inline const char* find_tag_stop_portable(const char* p, const char* limit) {
  while (p < limit && *p != '>' && *p != '<' && *p != '\r' && *p != '\n') ++p;
  return p;
}

// The first byte in [p, limit) that is not running text, or limit.
inline const char* skip_running_text(const char* p, const char* limit) {
#if defined(__SSE2__)
  const __m128i below_blank = _mm_set1_epi8(' ');
  const __m128i minus_one = _mm_set1_epi8(-1);
  while (limit - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Bytes 0 to 31 but the tab (bytes from 128 on compare as negative).
    __m128i stop = _mm_and_si128(_mm_cmplt_epi8(v, below_blank), _mm_cmpgt_epi8(v, minus_one));
    stop = _mm_andnot_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')), stop);
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, _mm_set1_epi8('<')));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, _mm_set1_epi8('>')));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, _mm_set1_epi8('&')));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, _mm_set1_epi8('"')));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, _mm_set1_epi8('\'')));
    const int mask = _mm_movemask_epi8(stop);
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  return skip_running_text_portable(p, limit);
}

// The first '>', '<', carriage return or line feed in [p, limit), or
// limit.
inline const char* find_tag_stop(const char* p, const char* limit) {
#if defined(__SSE2__)
  while (limit - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i stop = _mm_cmpeq_epi8(v, _mm_set1_epi8('>'));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, _mm_set1_epi8('<')));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
    const int mask = _mm_movemask_epi8(stop);
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  return find_tag_stop_portable(p, limit);
}
