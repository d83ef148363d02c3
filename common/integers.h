// Reading whole numbers from the command line, environment and files.
#pragma once

#include <optional>
#include <string_view>

// Reads like strtol: leading white space (space, tab, LF, VT, FF, CR), an
// optional sign, then decimal digits up to the first other character; no
// digits give 0. A value beyond int stops at INT_MIN or INT_MAX.
int parse_int_saturating(std::string_view text);

// The value of a text that is only decimal digits (no sign, no blanks),
// or nothing when it holds anything else, is empty, or passes max.
std::optional<long long> parse_whole_decimal(std::string_view text, long long max);
