/*
 * Checks the text stamp_now gives for fixed instants, handed to it through SOURCE_DATE_EPOCH, and
 * its use of the clock when that variable holds no number. The variable belongs to the whole
 * process, so each test removes it after its call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "common/stamp.h"
#include "common/testsupport/platform_expect.h"

namespace {

std::string stamp_at(int year, int month, int day, int hour, int minute) {
  struct tm t {};
  // struct tm counts years from 1900 and months from 0.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  kittest::set_env("SOURCE_DATE_EPOCH", std::to_string(kittest::utc_seconds(&t)).c_str());
  std::string stamp = stamp_now();
  kittest::unset_env("SOURCE_DATE_EPOCH");
  return stamp;
}

TEST(StampNow, FormatsFixedInstants) {
  // Midnight's hour is written 0 but noon's 12; minutes and years have two digits, months and days
  // no leading zero.
  struct Case {
    int year, month, day, hour, minute;
    const char* expected;
  } cases[] = {
      {2007, 3, 29, 23, 2, "Thursday 3/29/07 11:02 pm"},   {2007, 11, 30, 0, 30, "Friday 11/30/07 0:30 am"},
      {2005, 1, 2, 12, 5, "Sunday 1/2/05 12:05 pm"},       {2010, 7, 4, 13, 0, "Sunday 7/4/10 1:00 pm"},
      {2026, 12, 15, 11, 59, "Tuesday 12/15/26 11:59 am"}, {2000, 2, 29, 9, 7, "Tuesday 2/29/00 9:07 am"},
  };
  for (const Case& c : cases) EXPECT_EQ(stamp_at(c.year, c.month, c.day, c.hour, c.minute), c.expected);
}

TEST(StampNow, IgnoresAnEpochThatIsNoNumber) {
  // It begins with digits, so reading just those would give 1970.
  kittest::set_env("SOURCE_DATE_EPOCH", "12abc");
  kittest::set_env("TZ", "UTC");
  kittest::reset_time_zone();
  time_t before = std::time(nullptr);
  std::string stamp = stamp_now();
  kittest::unset_env("SOURCE_DATE_EPOCH");
  const struct tm t = kittest::utc_time(before);
  // Local time (UTC here), so the year is this year rather than 1970.
  char year[8];
  std::snprintf(year, sizeof year, "/%02d ", t.tm_year % 100);
  EXPECT_NE(stamp.find(year), std::string::npos) << stamp;
}

}  // namespace
