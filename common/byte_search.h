// The kit's byte searches: the hot loops of tocmaker's heading scanner and
// check file, and of qzwrap's rewrite pass.
//
// This is the only place in the kit with processor-specific code. With SSE2
// (always there on x86-64) the searches look at 16 bytes at a time; the
// portable searches beside them give the same answers one byte at a time,
// and are the whole search elsewhere. The choice is made at compile time;
// tests call both.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// ---------------------------------------------------------------------------
// tocmaker: tags, line ends and the check file's names.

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

// Where the tag delimiters lie in one chunk of 64 bytes: bit i of `opens`
// is set when byte i is '<', bit i of `closes` when it is '>'.
struct TagMarks {
  uint64_t opens;
  uint64_t closes;
};
inline constexpr size_t tag_marks_chunk = 64;

// The marks of the 64 bytes at p, one byte at a time.
struct PortableTagMarks {
  static TagMarks of(const char* p) {
    TagMarks marks{0, 0};
    for (size_t i = 0; i < tag_marks_chunk; ++i) {
      marks.opens |= uint64_t(p[i] == '<') << i;
      marks.closes |= uint64_t(p[i] == '>') << i;
    }
    return marks;
  }
};

#ifdef __SSE2__
// The marks of the 64 bytes at p, 16 bytes at a time.
struct Sse2TagMarks {
  static TagMarks of(const char* p) {
    const __m128i open = _mm_set1_epi8('<');
    const __m128i close = _mm_set1_epi8('>');
    TagMarks marks{0, 0};
    for (int i = 0; i < 4; ++i) {
      __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
      marks.opens |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, open)))) << (16 * i);
      marks.closes |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, close)))) << (16 * i);
    }
    return marks;
  }
};
using FastTagMarks = Sse2TagMarks;
#else
using FastTagMarks = PortableTagMarks;
#endif

// Where one byte value lies in one chunk of 64 bytes: bit i is set when
// byte i is `c`.
inline constexpr size_t byte_mask_chunk = 64;

// One byte at a time.
struct PortableByteMask {
  static uint64_t of(const char* p, char c) {
    uint64_t mask = 0;
    for (size_t i = 0; i < byte_mask_chunk; ++i) mask |= uint64_t(p[i] == c) << i;
    return mask;
  }
};

#ifdef __SSE2__
// 16 bytes at a time.
struct Sse2ByteMask {
  static uint64_t of(const char* p, char c) {
    const __m128i needle = _mm_set1_epi8(c);
    uint64_t mask = 0;
    for (int i = 0; i < 4; ++i) {
      __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
      mask |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, needle)))) << (16 * i);
    }
    return mask;
  }
};
using FastByteMask = Sse2ByteMask;
#else
using FastByteMask = PortableByteMask;
#endif

// ---------------------------------------------------------------------------
// qzwrap: running text and the ends of tags.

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
#ifdef __SSE2__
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
#ifdef __SSE2__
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
