#include "common/options.h"

#include <cstring>

#include "common/platform.h"

ArgKind read_argument(ArgReader& reader, const char* arg) {
  if (platform_switch_char_changes(arg[0])) reader.switch_char = arg[0];
  if (std::strchr(arg, '?')) return ArgKind::usage;
  if (arg[0] != reader.switch_char) return ArgKind::name;
  if (arg[1] == '\0') return ArgKind::ignored;
  return ArgKind::option;
}

bool option_on(const char* arg) {
  // The third character follows the switch character and the letter.
  return !(arg[0] && arg[1] && arg[2] == '-');
}
