#include "common/stamp.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

char stamp_buffer[64];

// The instant of SOURCE_DATE_EPOCH, when it holds a plain decimal number.
bool source_date_epoch(time_t* out) {
  const char* value = std::getenv("SOURCE_DATE_EPOCH");
  if (!value || !*value) return false;
  char* end = nullptr;
  long long seconds = std::strtoll(value, &end, 10);
  if (*end != '\0' || seconds < 0) return false;
  *out = static_cast<time_t>(seconds);
  return true;
}

}  // namespace

const char* stamp_now() {
  static const char* const weekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
  time_t now;
  struct tm t {};
  if (source_date_epoch(&now)) {
    gmtime_r(&now, &t);
  } else {
    now = std::time(nullptr);
    localtime_r(&now, &t);
  }
  unsigned hour = unsigned(t.tm_hour);
  const char* half = hour >= 12 ? "pm" : "am";
  if (hour > 12) hour -= 12;
  std::snprintf(stamp_buffer, sizeof stamp_buffer, "%s %u/%u/%02u %u:%02u %s",
                weekdays[t.tm_wday], unsigned(t.tm_mon + 1), unsigned(t.tm_mday),
                unsigned(t.tm_year % 100), hour, unsigned(t.tm_min), half);
  return stamp_buffer;
}
