// Finding referenced and scanned files on disk with ASCII case ignored: each
// path component matches exactly first, else the first entry in case-blind
// sorted order. Folder listings are read once and kept for the run, so that
// thousands of lookups in one large folder stay cheap.
#pragma once

#include <cstdio>
#include <string>

// The stored path that `path` spells, or an empty text when some component
// is not there.
std::string find_nocase_cached(const std::string& path);

// The final component of a resolved path when it names a regular, non-hidden
// file (what next_match would hand out); false otherwise.
bool stored_file_name(const std::string& resolved, std::string& stored);

// disk_name and file_exists of the check pass, answered through the cache
// and remembered per reference.
bool cached_disk_name(const std::string& ref, std::string& stored);
bool cached_file_exists(const std::string& ref);

// Opens a scanned file for reading as text under its record name, found
// ignoring case; nullptr when that fails.
FILE* open_scanned_file(const std::string& path, std::string (*resolve)(const std::string&));

// Forgets every listing and answer (the disk may have changed).
void clear_disk_cache();
