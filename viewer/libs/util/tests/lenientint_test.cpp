/*
 * Checks parseInt() against a table of texts and numbers, including input that a strict parser
 * would refuse.
 */
#include "util/lenientint.h"

#include <gtest/gtest.h>

#include <QString>

#include <vector>

using namespace Vaskhelp::Util;

namespace {

// Blanks are skipped, a minus counts wherever it stands before the stop, and the first other
// character ends the number, so "0x10" gives 0.
TEST(LenientInt, ParseInt) {
  struct Row {
    const char* text;
    int out;
  };
  for (const Row& r : std::vector<Row>{
           {"12", 12},
           {"1 2", 12},
           {"-5", -5},
           {"5-", -5},
           {"--5", -5},
           {"7 days", 7},
           {"days 7", 0},
           {"", 0},
           {"   42", 42},
           {"0x10", 0},
           {"+3", 0},
           {"2147483647", 2147483647},
           {"-2147483648", -2147483647 - 1},
           {"12=3", 12},
           {"3 word", 3},
       })
    EXPECT_EQ(parseInt(QString::fromUtf8(r.text)), r.out) << r.text;
}

}  // namespace
