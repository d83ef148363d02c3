// The command-line convention of the console programs.
//
// Arguments are read left to right. An argument that holds '?' asks for the
// usage text. One that begins with the switch character is an option whose
// letter is its second character; the switch character alone is ignored.
// A switch option is off when its third character is '-' (-x-), on otherwise.
// Values stand right behind the letter (-w60).
#pragma once

enum class ArgKind {
  usage,    // holds '?': print the usage text
  option,   // an option; its letter is arg[1]
  ignored,  // the switch character alone
  name,     // anything else: a file name or pattern
};

struct ArgReader {
  char switch_char = '-';
};

// Classifies one argument, updating the switch character where the platform
// switches it.
ArgKind read_argument(ArgReader& reader, const char* arg);

// False when the option's third character is '-', true otherwise.
bool option_on(const char* arg);
