// Scratch files that killed runs left behind: a run that is killed keeps
// the scratch files it made, and a later run in the folder removes them.
#pragma once

#include <string>
#include <string_view>

// How long a scratch file must have gone unwritten before a run that finds
// it held by no process takes it for a leftover: long enough for a run
// that has just created one to take hold of it.
inline constexpr int scratch_quiet_seconds = 5;

// Removes from a folder ("" for the current one, else a path ending in a
// separator) the files of the kit's scratch form with the extension
// (tempnames.h) that no running tool holds (HeldFile) and that were last
// written scratch_quiet_seconds ago or earlier.
void remove_leftover_scratch(const std::string& folder, std::string_view extension);
