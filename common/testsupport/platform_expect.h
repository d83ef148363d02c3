// What the kit's tests expect of the platform they run on. Where the expected
// bytes or the means of a test differ between POSIX and Windows, the test
// takes them from here: this is the one place where a test asks which
// platform it runs on. The calls below are made in the platform's own way by
// platform_expect_posix.cpp or platform_expect_windows.cpp.
#pragma once

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace kittest {

#ifdef _WIN32

// An argument that begins with '/' switches the switch character to '/'.
inline constexpr bool slash_switches_options = true;
// File names are found without regard to case: "A.HTM" and "a.htm" are one
// file, and writing the second writes the first.
inline constexpr bool case_blind_names = true;
// Standard output and standard error end their lines with CR LF.
inline constexpr std::string_view console_line_end = "\r\n";
// The device that reads empty and swallows every write.
inline constexpr const char* null_device = "NUL";
// A device on which every write fails, where the platform has one.
inline constexpr const char* full_device = nullptr;
// Named pipes live in the file system (FIFOs): make_fifo makes one.
inline constexpr bool has_fifos = false;
// Tests may make symbolic links (on Windows that takes a privilege).
inline constexpr bool has_symlinks = false;
// MappedFile maps regular files (on Windows the kit reads them instead).
inline constexpr bool maps_files = false;
// A file held open by another program cannot be renamed or replaced.
inline constexpr bool open_files_block_moves = true;
// Files carry POSIX permission bits (Windows has a read-only attribute).
inline constexpr bool has_permission_bits = false;
// '\\' separates folders as '/' does, and a name may begin with a drive
// ("C:page.htm").
inline constexpr bool windows_path_rules = true;
// An absolute file name as a command-line argument.
inline constexpr const char* absolute_name = "\\abs\\b.htm";
// File names may hold control characters such as a line feed.
inline constexpr bool names_hold_control_characters = false;

#else

inline constexpr bool slash_switches_options = false;
inline constexpr bool case_blind_names = false;
inline constexpr std::string_view console_line_end = "\n";
inline constexpr const char* null_device = "/dev/null";
inline constexpr const char* full_device = "/dev/full";
inline constexpr bool has_fifos = true;
inline constexpr bool has_symlinks = true;
inline constexpr bool maps_files = true;
inline constexpr bool open_files_block_moves = false;
inline constexpr bool has_permission_bits = true;
inline constexpr bool windows_path_rules = false;
inline constexpr const char* absolute_name = "/abs/b.htm";
inline constexpr bool names_hold_control_characters = true;

#endif

// The text as a program writes it to standard output or standard error: each
// line feed as the platform's line end.
std::string console_text(std::string_view text);

// The other way round: the text a program wrote, from the bytes read on its
// standard output or standard error. Throws when a line feed there lacks the
// platform's line end, so nothing is lost in the reading.
std::string text_of_console(std::string_view bytes);

// The environment and the clock of the test process itself.
void set_env(const char* name, const char* value);
void unset_env(const char* name);
void reset_time_zone();            // after TZ changed
time_t utc_seconds(struct tm* t);  // the instant of a broken-down UTC time
struct tm utc_time(time_t seconds);

// How many files the process has open: its descriptors on POSIX, the C
// library's file descriptors on Windows.
long open_descriptors();

// Makes a FIFO; false where the platform has none.
bool make_fifo(const std::string& path);

// Hides a file from directory searches: on Windows it gets the hidden
// attribute; on POSIX a name beginning with '.' is hidden already.
void make_hidden(const std::filesystem::path& path);

// A stream that reads the given bytes (binary) and then ends; the caller
// closes it. The bytes must outlive the stream.
FILE* bytes_stream(const std::string& bytes);

// A binary stream whose written bytes the test takes back: finish() closes
// the stream and gives them.
class WrittenBytes {
 public:
  WrittenBytes();
  ~WrittenBytes();
  WrittenBytes(const WrittenBytes&) = delete;
  WrittenBytes& operator=(const WrittenBytes&) = delete;
  FILE* stream() const { return stream_; }
  std::string finish();

 private:
  FILE* stream_ = nullptr;
  char* buffer_ = nullptr;  // POSIX: the memory stream's buffer
  std::size_t size_ = 0;
};

// Holds a file open as another program would (sharing reading and writing,
// not deletion or renaming) for as long as the object lives; does nothing
// where open files block nothing.
class HeldOpen {
 public:
  explicit HeldOpen(const std::filesystem::path& path);
  ~HeldOpen();
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;

 private:
  [[maybe_unused]] void* handle_ = nullptr;  // used where open files block
};

}  // namespace kittest
