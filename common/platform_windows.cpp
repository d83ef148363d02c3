// The Windows side of the console tools' platform interface, on the Win32
// API and the C run-time library. Names are byte strings in the system code
// page, so every call is the "A" form.
#include "common/platform.h"

#include <windows.h>
#include <io.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "common/ascii.h"
#include "common/tempnames.h"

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

namespace {

// A file created only when nothing of that name exists, opened as the mode
// without its 'x' opens a file; errno is EEXIST when the name is taken.
FILE* open_new_file(const char* path, const char* mode) {
  std::string stream_mode;
  for (const char* m = mode; *m; ++m)
    if (*m != 'x') stream_mode += *m;
  const bool plus = stream_mode.find('+') != std::string::npos;
  const bool binary = stream_mode.find('b') != std::string::npos;
  const int flags = _O_CREAT | _O_EXCL | (plus ? _O_RDWR : _O_WRONLY) | (binary ? _O_BINARY : _O_TEXT);
  const int fd = _open(path, flags, _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    // A folder of that name may give another error; it is a name taken all the same.
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) errno = EEXIST;
    return nullptr;
  }
  FILE* f = _fdopen(fd, stream_mode.c_str());
  if (!f) _close(fd);
  return f;
}

}  // namespace

FILE* platform_fopen(const char* path, const char* mode) {
  if (std::strchr(mode, 'x')) return open_new_file(path, mode);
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

void platform_end_on_mapped_file_fault(const char*, int) {}

bool platform_flush_to_disk(FILE* f) {
  if (std::fflush(f) != 0 || std::ferror(f)) return false;
  const intptr_t handle = _get_osfhandle(_fileno(f));
  if (handle == -1) return false;
  if (FlushFileBuffers(reinterpret_cast<HANDLE>(handle))) return true;
  // A handle without write access (a stream open for reading) has written
  // nothing that could wait for the disk, and the system refuses to flush it.
  return GetLastError() == ERROR_ACCESS_DENIED;
}

std::size_t platform_flush_all_to_disk(const std::vector<FILE*>& files) {
  // Windows flushes one file at a time.
  for (std::size_t i = 0; i < files.size(); ++i)
    if (!platform_flush_to_disk(files[i])) return i;
  return files.size();
}

CreateResult platform_create_new_file(const char* path) {
  HANDLE h = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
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

bool platform_exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

bool platform_is_regular_file(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

std::optional<FileId> platform_file_id(const char* path) {
  // No access is asked for: the handle only reads the file's identity, so
  // a file that others hold open or that is read-only opens all the same.
  // Backup semantics let the name be a folder's.
  HANDLE h = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  if (!known) return std::nullopt;
  return FileId{info.dwVolumeSerialNumber, (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

bool platform_is_listed_file(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_HIDDEN |
                         FILE_ATTRIBUTE_SYSTEM));
}

std::string platform_name_key(std::string_view path) {
  std::string key = ascii_lowered(path);
  for (char& c : key)
    if (c == '/') c = '\\';
  return key;
}

bool platform_is_separator(char c) { return is_separator(c); }

// The length of a path's root, which stays as typed: a drive ("C:", "C:\"),
// a leading separator, or the server and share of a network name.
std::size_t platform_root_length(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && is_separator(path[2]) ? 3 : 2;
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
  if (!pattern.empty() && !is_separator(pattern.back()) && pattern.back() != ':') pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA(pattern.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return names;
  constexpr DWORD not_a_file =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;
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

}  // namespace

std::vector<std::string> platform_list_files(const std::string& folder) { return list_folder(folder, true); }

std::vector<std::string> platform_list_entries(const std::string& folder) {
  return list_folder(folder, false);
}

std::string platform_find_nocase(const std::string& path) {
  return platform_find_nocase(
      path, [](const std::string& folder, const std::string& name) { return stored_name(folder + name); });
}

// Each component is looked up by the system, which finds it whatever its
// case; a component stored as typed stands, and for any other the caller's
// lookup gives the stored name.
std::string platform_find_nocase(const std::string& path, const FolderEntryLookup& find_entry) {
  if (path.empty()) return {};
  std::size_t pos = platform_root_length(path);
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

// Copies a file's content into an open file, flushed to the disk.
bool copy_into(const char* from, HANDLE out) {
  HANDLE in = CreateFileA(from, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  char buf[1 << 16];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(in, buf, sizeof buf, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    DWORD written = 0;
    if (!WriteFile(out, buf, got, &written, nullptr) || written != got) {
      ok = false;
      break;
    }
  }
  ok = FlushFileBuffers(out) && ok;
  const DWORD error = GetLastError();
  CloseHandle(in);
  SetLastError(error);
  return ok;
}

// Copies a file's content to a new name (which must be free), flushed to the
// disk, with the file's attributes. A failed copy leaves nothing behind.
bool copy_file_flushed(const char* from, const char* to) {
  const DWORD attributes = GetFileAttributesA(from);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  // Written with write access; a read-only attribute comes last.
  HANDLE out = CreateFileA(to, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  bool ok = copy_into(from, out);
  ok = CloseHandle(out) && ok;
  ok = ok && SetFileAttributesA(to, attributes);
  if (!ok) {
    const DWORD error = GetLastError();
    DeleteFileA(to);
    SetLastError(error);
  }
  return ok;
}

// Copies a file into the folder of `to` under a fresh name of the kit's
// scratch form, held while it exists, and moves the copy over `to`, so that
// `to` is never half-written.
bool copy_over(const char* from, const char* to) {
  const DWORD attributes = GetFileAttributesA(from);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  const std::size_t name_start = platform_name_start(to);
  const std::string folder = name_start > 0 ? std::string(to, name_start) : std::string();
  HeldFile hold;
  std::string side;
  for (std::uint64_t n = 0;; ++n) {
    if (n >= scratch_name_count) return false;
    side = folder + scratch_name(n);
    const CreateResult made = hold.create_new(side.c_str());
    if (made == CreateResult::created) break;
    if (made == CreateResult::failed) return false;
  }
  FILE* stream = hold.write_stream();
  bool ok = stream && copy_into(from, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))));
  if (stream) std::fclose(stream);
  ok = ok && SetFileAttributesA(side.c_str(), attributes) && MoveFileExA(side.c_str(), to, move_flags);
  if (!ok) {
    const DWORD error = GetLastError();
    SetFileAttributesA(side.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(side.c_str());
    SetLastError(error);
  }
  return ok;
}

bool move_into_place(const char* from, const char* to) {
  if (MoveFileExA(from, to, move_flags)) return true;
  if (GetLastError() != ERROR_NOT_SAME_DEVICE) return false;
  // Another volume: copy beside the target, then move that copy into place.
  if (!copy_over(from, to)) return false;
  SetFileAttributesA(from, FILE_ATTRIBUTE_NORMAL);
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

bool platform_keep_copy(const char* from, const char* to) {
  if (CreateHardLinkA(to, from, nullptr)) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
  return copy_file_flushed(from, to);
}

namespace {

// The folder part of a path: up to its last separator (or a drive's colon),
// or "." without one.
std::string folder_of(const char* path) {
  const std::size_t start = platform_name_start(path);
  if (start == 0) return ".";
  std::string folder(path, start);
  // "C:\" and "\" name roots; "sub\" names the folder "sub".
  if (folder.size() > 1 && is_separator(folder.back()) && folder[folder.size() - 2] != ':') folder.pop_back();
  return folder;
}

// A handle on a folder itself, or INVALID_HANDLE_VALUE.
HANDLE open_folder(const std::string& folder, DWORD access) {
  return CreateFileA(folder.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

bool platform_sync_folder_of(const char* path) {
  HANDLE folder = open_folder(folder_of(path), GENERIC_WRITE);
  if (folder == INVALID_HANDLE_VALUE) return true;  // nothing this process could flush
  const bool flushed = FlushFileBuffers(folder);
  const DWORD error = GetLastError();
  CloseHandle(folder);
  return flushed || error == ERROR_INVALID_FUNCTION || error == ERROR_ACCESS_DENIED ||
         error == ERROR_NOT_SUPPORTED;
}

// The lock is a named pipe whose name is made from the folder's full, stored
// name: the system lets one pipe of a name exist at a time, machine-wide,
// and removes it with the handle, however the process ends. The handle is
// kept as a C library descriptor.

namespace {

// The pipe name of a folder, or an empty text when the folder is not there.
std::string lock_name(const std::string& path) {
  HANDLE folder = open_folder(folder_of(path.c_str()), 0);
  if (folder == INVALID_HANDLE_VALUE) return {};
  char name[32768];
  const DWORD length = GetFinalPathNameByHandleA(folder, name, sizeof name, 0);
  CloseHandle(folder);
  if (length == 0 || length >= sizeof name) return {};
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a of the folder's key
  for (char c : platform_name_key(std::string_view(name, length))) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char pipe[64];
  std::snprintf(pipe, sizeof pipe, "\\\\.\\pipe\\helpkit-folder-%016llx",
                static_cast<unsigned long long>(hash));
  return pipe;
}

}  // namespace

// ---------------------------------------------------------------------------
// Mapped files: the kit reads its files on Windows, so nothing is mapped and
// callers take their reading path.

MappedFile::~MappedFile() { unmap(); }

void MappedFile::unmap() {
  data_ = nullptr;
  size_ = 0;
}

bool MappedFile::map(const char*, std::size_t) {
  unmap();
  return false;
}

FolderLock::~FolderLock() {
  if (handle_ >= 0) _close(handle_);  // closing the pipe releases the lock
}

FolderLock::Result FolderLock::lock(const std::string& path, bool wait) {
  if (handle_ >= 0) return Result::locked;
  const std::string name = lock_name(path);
  if (name.empty()) return Result::unavailable;
  for (;;) {
    HANDLE pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                   PIPE_TYPE_BYTE | PIPE_REJECT_REMOTE_CLIENTS, 1, 0, 0, 0, nullptr);
    if (pipe != INVALID_HANDLE_VALUE) {
      handle_ = _open_osfhandle(reinterpret_cast<intptr_t>(pipe), 0);
      if (handle_ >= 0) return Result::locked;
      CloseHandle(pipe);
      return Result::unavailable;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_ACCESS_DENIED && error != ERROR_PIPE_BUSY) return Result::unavailable;
    if (!wait) return Result::busy;
    Sleep(50);
  }
}

// ---------------------------------------------------------------------------
// Files rewritten in place.

namespace {

FileState state_of(HANDLE h) {
  FileState f;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info)) return f;
  f.exists = true;
  f.symlink = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  f.regular = !f.symlink && !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
  f.device = info.dwVolumeSerialNumber;
  f.inode = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  f.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  // 100-nanosecond steps since 1601.
  f.modified_ns = static_cast<std::int64_t>((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                            info.ftLastWriteTime.dwLowDateTime) *
                  100;
  f.links = info.nNumberOfLinks;
  return f;
}

// The seconds since 1970 of a time of the system's (100-nanosecond steps
// since 1601).
std::int64_t unix_seconds(const FILETIME& t) {
  const std::uint64_t steps = (std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime;
  return static_cast<std::int64_t>(steps / 10000000) - 11644473600;
}

// The hold is a lock on a byte far past any file's end: it keeps nobody
// from reading or writing the file, and it goes with the handle.
constexpr DWORD hold_offset_high = 0x7fffffff;

bool lock_hold_byte(HANDLE h, bool wait) {
  OVERLAPPED at{};
  at.OffsetHigh = hold_offset_high;
  return LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY), 0, 1, 0, &at);
}

}  // namespace

bool same_file_unchanged(const FileState& a, const FileState& b) {
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified_ns == b.modified_ns;
}

FileState platform_name_state(const char* path) {
  HANDLE h =
      CreateFileA(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  const FileState f = state_of(h);
  CloseHandle(h);
  return f;
}

FileState platform_stream_state(FILE* f) {
  const intptr_t handle = _get_osfhandle(_fileno(f));
  if (handle == -1) return {};
  return state_of(reinterpret_cast<HANDLE>(handle));
}

void platform_give_owner(const char*, const FileState&) {}

std::string platform_error_text() {
  char text[512];
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                      GetLastError(), 0, text, sizeof text, nullptr);
  std::string reason(text, length);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
    reason.pop_back();
  return reason.empty() ? "unknown error" : reason;
}

HeldFile::~HeldFile() {
  if (handle_ >= 0) _close(handle_);
}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
  if (this != &other) {
    if (handle_ >= 0) _close(handle_);
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

CreateResult HeldFile::create_new(const char* path) {
  if (handle_ >= 0) _close(handle_);
  handle_ = -1;
  HANDLE h =
      CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
        GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
      return CreateResult::exists;
    return CreateResult::failed;
  }
  lock_hold_byte(h, true);
  handle_ = _open_osfhandle(reinterpret_cast<intptr_t>(h), 0);
  if (handle_ < 0) {
    CloseHandle(h);
    DeleteFileA(path);
    return CreateResult::failed;
  }
  return CreateResult::created;
}

FILE* HeldFile::write_stream(const char* mode) const {
  if (handle_ < 0) return nullptr;
  HANDLE copy;
  if (!DuplicateHandle(GetCurrentProcess(), reinterpret_cast<HANDLE>(_get_osfhandle(handle_)),
                       GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS))
    return nullptr;
  // Without 'b' the stream translates line ends, as platform_fopen's does.
  const bool binary = std::strchr(mode, 'b') != nullptr;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(copy), binary ? _O_BINARY : _O_TEXT);
  if (fd < 0) {
    CloseHandle(copy);
    return nullptr;
  }
  FILE* f = _fdopen(fd, mode);
  if (!f) _close(fd);
  return f;
}

bool platform_remove_unheld(const char* path, int min_age_seconds) {
  HANDLE h = CreateFileA(path, GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  bool removed = false;
  // Against the fine clock: a file stamp is never ahead of it.
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  if (GetFileInformationByHandle(h, &info) &&
      !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                                 FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY)) &&
      unix_seconds(info.ftLastWriteTime) + min_age_seconds <= unix_seconds(now) && lock_hold_byte(h, false)) {
    FILE_DISPOSITION_INFO gone{};
    gone.DeleteFile = TRUE;
    removed = SetFileInformationByHandle(h, FileDispositionInfo, &gone, sizeof gone);
  }
  CloseHandle(h);
  return removed;
}
