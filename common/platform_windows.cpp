// The Windows side of the console tools' platform interface, on the Win32
// API and the C run-time library. Names are byte strings in the system code
// page, so every call is the "A" form.
#include "common/platform.h"

#include <windows.h>
#include <io.h>

#include <cerrno>
#include <cstdio>

#include "common/ascii.h"

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// The type of the system object behind an open stream.
DWORD stream_file_type(FILE* f) {
  const intptr_t handle = _get_osfhandle(_fileno(f));
  if (handle == -1) return FILE_TYPE_UNKNOWN;
  return GetFileType(reinterpret_cast<HANDLE>(handle));
}

}  // namespace

// ---------------------------------------------------------------------------
// Files. Text mode is the C library's own: "r" and "w" translate line ends,
// "rb" and "wb" do not.

FILE* platform_fopen(const char* path, const char* mode) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    errno = EISDIR;
    return nullptr;
  }
  FILE* f = std::fopen(path, mode);
  if (!f) return nullptr;
  // Disk files and character devices (NUL, CON) are files to the kit; a pipe
  // is not.
  const DWORD type = stream_file_type(f);
  if (type != FILE_TYPE_DISK && type != FILE_TYPE_CHAR) {
    std::fclose(f);
    errno = ENXIO;
    return nullptr;
  }
  return f;
}

bool platform_flush_to_disk(FILE* f) {
  if (std::fflush(f) != 0 || std::ferror(f)) return false;
  const intptr_t handle = _get_osfhandle(_fileno(f));
  return handle != -1 && FlushFileBuffers(reinterpret_cast<HANDLE>(handle));
}

CreateResult platform_create_new_file(const char* path) {
  HANDLE h = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return CreateResult::created;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
      GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
    return CreateResult::exists;
  return CreateResult::failed;
}

std::string platform_current_folder() {
  const DWORD size = GetCurrentDirectoryA(0, nullptr);
  if (size == 0) return {};
  std::string folder(size, '\0');
  const DWORD length = GetCurrentDirectoryA(size, folder.data());
  if (length == 0 || length >= size) return {};
  folder.resize(length);
  return folder;
}

// ---------------------------------------------------------------------------
// Names and folders.

bool platform_exists(const char* path) {
  return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

bool platform_is_regular_file(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

bool platform_is_listed_file(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE |
                         FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

std::string platform_name_key(std::string_view path) {
  std::string key = ascii_lowered(path);
  for (char& c : key)
    if (c == '/') c = '\\';
  return key;
}

bool platform_is_separator(char c) { return is_separator(c); }

std::size_t platform_name_start(std::string_view path) {
  std::size_t start = 0;
  if (path.size() >= 2 && path[1] == ':') start = 2;
  for (std::size_t i = start; i < path.size(); ++i)
    if (is_separator(path[i])) start = i + 1;
  return start;
}

bool platform_switch_char_changes(char first) { return first == '/'; }

namespace {

// The folder's entries in the order of the system's directory search.
std::vector<std::string> list_folder(const std::string& folder, bool files_only) {
  std::vector<std::string> names;
  std::string pattern = folder;
  if (!pattern.empty() && !is_separator(pattern.back()) && pattern.back() != ':')
    pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA(pattern.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return names;
  constexpr DWORD not_a_file = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN |
                               FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;
  do {
    const std::string name = entry.cFileName;
    if (name == "." || name == "..") continue;
    if (files_only && (entry.dwFileAttributes & not_a_file)) continue;
    names.push_back(name);
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  return names;
}

// The stored name of one entry, found by the system's case-blind lookup, or
// an empty text.
std::string stored_name(const std::string& path) {
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA(path.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return {};
  FindClose(search);
  return entry.cFileName;
}

// The length of a path's root, which stays as typed: a drive ("C:", "C:\"),
// a leading separator, or the server and share of a network name.
std::size_t root_length(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':')
    return path.size() >= 3 && is_separator(path[2]) ? 3 : 2;
  if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) {
    std::size_t pos = 2;
    for (int part = 0; part < 2 && pos < path.size(); ++part) {
      while (pos < path.size() && !is_separator(path[pos])) ++pos;
      if (pos < path.size()) ++pos;
    }
    return pos;
  }
  return !path.empty() && is_separator(path[0]) ? 1 : 0;
}

}  // namespace

std::vector<std::string> platform_list_files(const std::string& folder) {
  return list_folder(folder, true);
}

std::vector<std::string> platform_list_entries(const std::string& folder) {
  return list_folder(folder, false);
}

std::string platform_find_nocase(const std::string& path) {
  return platform_find_nocase(path, [](const std::string& folder, const std::string& name) {
    return stored_name(folder + name);
  });
}

// Each component is looked up by the system, which finds it whatever its
// case; a component stored as typed stands, and for any other the caller's
// lookup gives the stored name.
std::string platform_find_nocase(const std::string& path, const FolderEntryLookup& find_entry) {
  if (path.empty()) return {};
  std::size_t pos = root_length(path);
  std::string built = path.substr(0, pos);
  while (pos < path.size()) {
    std::size_t end = pos;
    while (end < path.size() && !is_separator(path[end])) ++end;
    const std::string part = path.substr(pos, end - pos);
    if (part == "." || part == "..") {
      built += part;
    } else if (!part.empty()) {
      // A wildcard would make the lookup a search.
      if (part.find_first_of("*?") != std::string::npos) return {};
      if (stored_name(built + part) == part) {
        built += part;
      } else {
        const std::string found = find_entry(built, part);
        if (found.empty()) return {};
        built += found;
      }
    }
    if (end < path.size()) built += path[end];  // the separator as typed
    pos = end + 1;
  }
  return built;
}

// ---------------------------------------------------------------------------
// Moving files into place.

namespace {

constexpr DWORD move_flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

// Copies a file to a fresh name in the target's folder, flushed to the disk.
// Gives that name, or an empty text when the copy failed.
std::string copy_beside(const char* from, const char* to) {
  const std::size_t name_start = platform_name_start(to);
  const std::string folder = name_start > 0 ? std::string(to, name_start) : std::string(".");
  char side[MAX_PATH];
  if (GetTempFileNameA(folder.c_str(), "Q~Z", 0, side) == 0) return {};
  bool ok = CopyFileA(from, side, FALSE) != 0;
  if (ok) {
    HANDLE h = CreateFileA(side, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ok = h != INVALID_HANDLE_VALUE && FlushFileBuffers(h);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  if (!ok) {
    DeleteFileA(side);
    return {};
  }
  return side;
}

bool move_into_place(const char* from, const char* to) {
  if (MoveFileExA(from, to, move_flags)) return true;
  if (GetLastError() != ERROR_NOT_SAME_DEVICE) return false;
  // Another volume: copy beside the target, then rename that copy into
  // place, so the target is never half-written.
  const std::string side = copy_beside(from, to);
  if (side.empty()) return false;
  if (!MoveFileExA(side.c_str(), to, move_flags)) {
    DeleteFileA(side.c_str());
    return false;
  }
  DeleteFileA(from);
  return true;
}

}  // namespace

bool platform_move_file(const char* from, const char* to) {
  const DWORD kept = GetFileAttributesA(to);
  const bool replacing = kept != INVALID_FILE_ATTRIBUTES && !(kept & FILE_ATTRIBUTE_DIRECTORY);
  // A read-only file refuses to be replaced: lift that for the move and
  // give the new file the old one's attributes afterwards.
  const bool read_only = replacing && (kept & FILE_ATTRIBUTE_READONLY);
  if (read_only) {
    const DWORD writable = kept & ~DWORD(FILE_ATTRIBUTE_READONLY);
    SetFileAttributesA(to, writable ? writable : FILE_ATTRIBUTE_NORMAL);
  }
  if (!move_into_place(from, to)) {
    if (read_only) SetFileAttributesA(to, kept);
    return false;
  }
  if (replacing) SetFileAttributesA(to, kept);
  return true;
}
