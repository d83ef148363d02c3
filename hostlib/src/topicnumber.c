#include "topicnumber.h"

int32_t vh_topic_number(const char* text) {
  /* Unsigned arithmetic wraps as the viewer's does, without signed overflow. */
  uint32_t value = 0;
  int negative = 0;
  for (const char* c = text; *c; ++c) {
    if (*c == ' ') continue;
    if (*c == '-') {
      negative = 1;
      continue;
    }
    if (*c < '0' || *c > '9') break;
    value = value * 10u + (uint32_t)(*c - '0');
  }
  if (negative) value = 0u - value;
  return (int32_t)value;
}
