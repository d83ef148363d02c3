// The date and time text of the kit's stamps.
#pragma once

#include <string>

// "Thursday 3/29/07 11:02 pm": weekday, month/day/two-digit year, 12-hour
// clock with am/pm. Local time, or the instant of SOURCE_DATE_EPOCH in UTC
// when that variable holds a decimal number.
std::string stamp_now();
