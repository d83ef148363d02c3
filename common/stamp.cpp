/*
 * Writes the present local time as text, or the instant in SOURCE_DATE_EPOCH when that is usable,
 * taken as UTC so that one value gives the same stamp in any time zone.
 */
#include "common/stamp.h"

#include <cstdio>
#include <cstdlib>
#include <climits>
#include <ctime>
#include <optional>

#include "common/integers.h"

namespace {

// The instant of SOURCE_DATE_EPOCH, when it holds a plain decimal number.
bool source_date_epoch(time_t* out) {
  const char* value = std::getenv("SOURCE_DATE_EPOCH");
  if (!value || !*value) return false;
  const std::optional<long long> seconds = parse_whole_decimal(value, LLONG_MAX);
  if (!seconds) return false;
  *out = static_cast<time_t>(*seconds);
  return true;
}

}  // namespace

std::string stamp_now() {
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
  // Chosen before the hour is reduced: 15 gives pm, then 3.
  const char* half = hour >= 12 ? "pm" : "am";
  if (hour > 12) hour -= 12;
  char stamp[64];
  // Months count from 0 and years from 1900: 2 and 124 print as 3 and 24.
  std::snprintf(stamp, sizeof stamp, "%s %u/%u/%02u %u:%02u %s", weekdays[t.tm_wday], unsigned(t.tm_mon + 1),
                unsigned(t.tm_mday), unsigned(t.tm_year % 100), hour, unsigned(t.tm_min), half);
  return stamp;
}
