// Everything platform-specific of the console tools stands behind this one
// small interface: text-mode files, directory listing, case-blind name lookup,
// path rules, the switch character and moving files into place. The rest of
// the code never asks which platform it runs on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Opens a file with a stdio mode text. Only regular files and character
// devices open; a folder, FIFO or socket fails as a missing file does, and
// opening never waits on one. Without 'b' the stream is in text mode:
// each line feed written becomes carriage return plus line feed, and a carriage
// return plus line feed read comes back as one line feed (a lone carriage
// return stays). With 'b' the stream is byte-exact. On Windows text mode is
// the C library's own, which also ends a text-mode read at a Ctrl-Z byte.
// With 'x' after "w" or "w+", the file is created only when nothing of that
// name exists (an atomic test and create that never follows a link); errno
// is EEXIST when something does.
FILE* platform_fopen(const char* path, const char* mode);

// True when the path names anything at all (file, folder, ...).
bool platform_exists(const char* path);

// True when the path names a regular file (a link to one counts).
bool platform_is_regular_file(const char* path);

// True when the path names a file that platform_list_files lists: a regular
// file that is not hidden (on POSIX a name beginning with '.', on Windows a
// file with the hidden or system attribute).
bool platform_is_listed_file(const char* path);

// A text that is the same for two spellings of one name under the file
// system's rules: on Windows, letter case and the choice of '\\' or '/' make no
// difference; on POSIX the name is its own key.
std::string platform_name_key(std::string_view path);

// What tells one file from every other on the machine while it exists: the
// device and inode number on POSIX, the volume serial number and file index
// on Windows. Two names with the same identity lead to the same file, be
// they spelt differently, hard links of one file, or a symbolic link and
// its target.
struct FileId {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  friend bool operator==(const FileId&, const FileId&) = default;
};

// The identity of what a name leads to, links followed; nothing when it
// leads nowhere (a missing name or a broken link) or cannot be looked up.
std::optional<FileId> platform_file_id(const char* path);

// The folder separator used to build names ('/', which Windows takes as
// well), and the test for one: '/' on POSIX; '\\' and '/' on Windows.
constexpr char platform_separator = '/';
bool platform_is_separator(char c);

// The length of a path's root, the part that no ".." takes away: a leading
// separator; on Windows also a drive ("C:", "C:\\") or the server and share
// of a network name ("\\\\server\\share\\"). 0 for a relative path.
std::size_t platform_root_length(std::string_view path);

// Where the file name of a path begins: after its last separator, or on
// Windows after the colon of a drive ("C:page.htm"); 0 when the path has no
// folder part.
std::size_t platform_name_start(std::string_view path);

// True when an argument that begins with this character switches the
// command-line switch character to it: '/' on Windows; never on POSIX, where
// it starts an absolute path.
bool platform_switch_char_changes(char first);

// The names of the regular, non-hidden files in a folder ("" is the current
// folder). Folders and special files are left out. On POSIX, hidden names
// begin with '.' and the names come sorted with ASCII case ignored and ties
// broken by byte order; on Windows, hidden and system files are left out and
// the names come in the order of the system's directory search.
std::vector<std::string> platform_list_files(const std::string& folder);

// Every entry of a folder, hidden ones included, in the same order.
std::vector<std::string> platform_list_entries(const std::string& folder);

// Finds the stored path that a name spells when ASCII case is ignored: each
// component is matched exactly first, else the first entry in sorted order
// that matches ignoring case (on Windows the system's case-blind lookup gives
// the one entry). Gives an empty text when some component is not there.
std::string platform_find_nocase(const std::string& path);

// Gives the entry of a folder ("" is the current folder; otherwise the folder
// as built so far, ending in a separator) whose name equals `name` with ASCII
// case ignored, the first such in the order of platform_list_entries, or an
// empty text when there is none.
using FolderEntryLookup = std::function<std::string(const std::string& folder, const std::string& name)>;

// platform_find_nocase with the folders' entries looked up through
// find_entry (listings read once and remembered, say) instead of listing the
// folder for every component that does not match exactly.
std::string platform_find_nocase(const std::string& path, const FolderEntryLookup& find_entry);

// Moves a complete file to a new name, replacing any file there. A rename
// that the file system refuses (another file system, say) falls back to a
// copy beside the target that is then renamed into place: the copy has a
// short name of the kit's scratch form (tempnames.h), whatever the length
// of the target's, is held (HeldFile) while it exists, and takes the
// owner and group of the file moved where the process may. The target keeps
// the permission bits (on Windows the attributes) of a regular file it
// replaces; on Windows a replaced read-only file is replaced all the same.
// Gives false, with the original left where it was and as it was, when
// neither works (on Windows also when another program holds the file open).
bool platform_move_file(const char* from, const char* to);

// Gives a new name the content of a file, leaving the file where and as it
// is: a hard link where the file system allows one, else a copy with the
// file's permission bits (and on POSIX its owner and group, where the
// process may), flushed to the disk. Gives false, with nothing made, when
// the name is taken or neither works.
bool platform_keep_copy(const char* from, const char* to);

// Flushes the entries of the folder that holds a path (created, renamed and
// removed names) to the disk, so that a rename done there lasts. Gives
// false when the disk reports an error; a file system with nothing to flush
// counts as done.
bool platform_sync_folder_of(const char* path);

// A lock on the folder that holds a path, held by one process at a time:
// while one run holds it, another that asks for it waits or hears that it
// is busy. It lasts until the object goes or the process ends, however it
// ends. Where the folder or the file system offers no lock, there is none
// to wait for.
class FolderLock {
 public:
  enum class Result { locked, busy, unavailable };
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock on the folder of path; with wait false, gives busy at
  // once when another process holds it.
  Result lock(const std::string& path, bool wait);

 private:
  int handle_ = -1;
};

// A regular file's bytes mapped read-only into memory, to be read in place
// without copying them into the program's own memory: for a file read
// whole and kept, where fresh memory for a copy costs more than the copy.
// The bytes are the file's own (no text-mode translation of line ends). The
// file must keep its length while it is mapped.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps the whole of a regular file of at most `limit` bytes (an empty one
  // gives no bytes). Gives false, with nothing mapped, for anything else: a
  // missing name, a folder, FIFO, socket or device (opening never waits on
  // one), a longer file, a file the system cannot map; on Windows always, as
  // the kit reads its files there. The caller then reads the file instead.
  bool map(const char* path, std::size_t limit);

  const char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  void unmap();

  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

// For main, once, before any file is mapped: a mapped file cut short by
// another program while it is read would end the process by a signal (the
// bytes past its new end are gone); instead the process writes `message`
// (kept by the caller for the whole run) to standard error and ends with
// `status`. Nothing on Windows, where the kit maps no files.
void platform_end_on_mapped_file_fault(const char* message, int status);

// Flushes the data of a stream opened with 'b' to the disk. Gives false on a
// write error.
bool platform_flush_to_disk(FILE* f);

// Flushes the data of several streams opened with 'b' to the disk together,
// at the cost of about one flush: where the system can flush a whole file
// system at once (Linux's syncfs), that is done once for each file system
// the streams are on, which reports every write error there since the
// streams were opened; elsewhere, and when that flush reports an error,
// each stream is flushed on its own, in order. Gives the number of leading
// streams whose data are known to be on the disk: files.size() when all
// are, else the index of the first that could not be written or flushed.
std::size_t platform_flush_all_to_disk(const std::vector<FILE*>& files);

enum class CreateResult { created, exists, failed };

// Creates an empty file only when nothing of that name exists (an atomic
// test and create: two processes never both create it).
CreateResult platform_create_new_file(const char* path);

// The absolute name of the current folder, or an empty text when it cannot
// be told.
std::string platform_current_folder();

// ---------------------------------------------------------------------------
// Files that are rewritten in place: what they are, who owns them, and the
// scratch files that stand in for them meanwhile.

// A file as the system keeps it: which file it is (device and inode; on
// Windows volume and file index), its size and last modification, its hard
// links, its owner and group (POSIX), and whether the name is a symbolic
// link (on Windows any reparse point).
struct FileState {
  bool exists = false;
  bool regular = false;
  bool symlink = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;  // nanoseconds since 1970 (Windows: its own epoch)
  std::uint64_t links = 0;
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
};

// The same file, with the same size and modification time: nothing wrote
// it, nothing took its name, between the two looks.
bool same_file_unchanged(const FileState& a, const FileState& b);

// The state of the name itself: a symbolic link is not followed. A name
// that cannot be looked up gives exists false.
FileState platform_name_state(const char* path);

// The state of the file behind an open stream.
FileState platform_stream_state(FILE* f);

// Gives a file the owner and the group of `like`, as far as the process may:
// both, else the group alone, else neither. Nothing on Windows.
void platform_give_owner(const char* path, const FileState& like);

// The reason of the last failed call of this interface (the system's text
// for errno, or on Windows for the last error), for a message.
std::string platform_error_text();

// A scratch file that this process holds for as long as the object lives:
// another process sees it as held (platform_remove_unheld leaves it), and a
// process that ends, however it ends, holds nothing.
class HeldFile {
 public:
  HeldFile() = default;
  ~HeldFile();
  HeldFile(HeldFile&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
  HeldFile& operator=(HeldFile&& other) noexcept;
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // Creates the file empty, only when nothing of that name exists (an
  // atomic test and create, never through a link), and holds it.
  CreateResult create_new(const char* path);

  // A new stream on the held file from its start, opened with the stdio
  // mode ("wb", "w+" for text that is read back; platform_fopen's text
  // mode), without truncating it; nullptr when it cannot be made. The
  // caller closes it, and the hold stays.
  FILE* write_stream(const char* mode = "wb") const;

 private:
  int handle_ = -1;
};

// Removes a file left by a process that is gone: a regular file (a link,
// folder or device is left) that no process holds (HeldFile) and that was
// last written at least min_age_seconds ago, so that a file another
// process has just created, and not yet taken hold of, stays. True when it
// was removed.
bool platform_remove_unheld(const char* path, int min_age_seconds);
