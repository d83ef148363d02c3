// The date and time text of the kit's stamps.
#pragma once

// "Thursday 3/29/07 11:02 pm": weekday, month/day/two-digit year, 12-hour
// clock with am/pm. Local time, or the instant of SOURCE_DATE_EPOCH in UTC
// when that variable holds a decimal number. The text lives in one
// process-wide buffer that the next call overwrites.
const char* stamp_now();
