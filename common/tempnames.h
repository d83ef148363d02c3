// Names for rewriting files in place.
#pragma once

// The kit's temporary and backup extensions.
inline constexpr const char* temp_extension = ".Q~Z";
inline constexpr const char* backup_extension = ".b~k";

// The next free temporary name in the current folder, from the odometer
// "AAAAAAA~.Q~Z" (with the extension replaced when one is given). The file
// exists, empty, on return. The caller frees the block with free(). Ends the
// process with status 1 when every name is taken.
char* new_temp_name(const char* extension);

// The path without its extension followed by ".b~k"; any file of that name
// is deleted first. The caller frees the block with free().
char* backup_name_for(const char* path);
