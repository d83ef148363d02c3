// The POSIX side of the console tools' platform interface.
#include "common/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string_view>

#include "common/tempnames.h"
#include "common/textscan.h"

// ---------------------------------------------------------------------------
// Text mode. A stream opened without 'b' writes each line feed as CR LF and
// reads CR LF back as one line feed, as the kit's text files have it on every
// platform. Built on fopencookie over a raw descriptor.

namespace {

struct TextStream {
  int fd = -1;
  bool pending_cr = false;  // a CR read last, not yet known to start CR LF
  char raw[65536];
};

bool write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

ssize_t text_write(void* cookie, const char* buf, size_t size) {
  auto* s = static_cast<TextStream*>(cookie);
  std::string out;
  out.reserve(size + size / 16 + 1);
  const char* p = buf;
  const char* end = buf + size;
  while (p < end) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
    if (!lf) {
      out.append(p, end);
      break;
    }
    out.append(p, lf);
    out.append("\r\n");
    p = lf + 1;
  }
  return write_all(s->fd, out.data(), out.size()) ? ssize_t(size) : -1;
}

ssize_t text_read(void* cookie, char* buf, size_t size) {
  auto* s = static_cast<TextStream*>(cookie);
  if (size == 0) return 0;
  size_t want = std::min(size - (s->pending_cr ? 1 : 0), sizeof s->raw);
  if (want == 0) want = 1;
  ssize_t n;
  do {
    n = ::read(s->fd, s->raw, want);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return -1;
  size_t out = 0;
  if (n == 0) {
    if (s->pending_cr) {
      s->pending_cr = false;
      buf[out++] = '\r';
    }
    return ssize_t(out);
  }
  const char* p = s->raw;
  const char* end = s->raw + n;
  if (s->pending_cr) {
    s->pending_cr = false;
    if (*p != '\n') buf[out++] = '\r';
  }
  while (p < end) {
    // Copy up to the next CR in one go.
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', size_t(end - p)));
    const char* stop = cr ? cr : end;
    std::memcpy(buf + out, p, size_t(stop - p));
    out += size_t(stop - p);
    if (!cr) break;
    if (cr + 1 == end) {
      s->pending_cr = true;  // the next read tells whether a LF follows
      break;
    }
    if (cr[1] != '\n') buf[out++] = '\r';
    p = cr + 1;
  }
  // A lone trailing CR stays pending until the next byte tells what it is;
  // report at least one byte so the caller does not take it for the end.
  if (out == 0) return text_read(cookie, buf, size);
  return ssize_t(out);
}

int text_seek(void* cookie, off64_t* offset, int whence) {
  auto* s = static_cast<TextStream*>(cookie);
  off_t pos = ::lseek(s->fd, off_t(*offset), whence);
  if (pos < 0) return -1;
  s->pending_cr = false;
  *offset = pos;
  return 0;
}

int text_close(void* cookie) {
  auto* s = static_cast<TextStream*>(cookie);
  int rc = ::close(s->fd);
  delete s;
  return rc;
}

}  // namespace

namespace {

// Opens a descriptor for a stdio mode without ever blocking on a FIFO, and
// keeps only what the kit can read or write as a file: regular files, and
// character devices such as /dev/null. A folder, FIFO or socket fails with
// errno set, as a missing file does.
int open_kit_file(const char* path, std::string_view m) {
  const bool plus = m.find('+') != std::string_view::npos;
  const bool exclusive = m.find('x') != std::string_view::npos;
  int flags;
  switch (m.empty() ? 'r' : m[0]) {
    case 'r': flags = plus ? O_RDWR : O_RDONLY; break;
    case 'w':
      flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | (exclusive ? O_EXCL | O_NOFOLLOW : O_TRUNC);
      break;
    case 'a': flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return -1;
  }
  // Refuse what is there before truncating or waiting on it (a new file
  // only ever opens as a fresh regular file).
  struct stat st {};
  if (!exclusive && ::stat(path, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
    return -1;
  }
  const int fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || (!S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode))) {
    ::close(fd);
    errno = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

namespace {

// A stream over an open descriptor, with the mode of platform_fopen (its
// letter, '+', 'b'); the stream owns the descriptor, which is closed when
// no stream can be made.
FILE* stream_of_descriptor(int fd, std::string_view m) {
  const bool plus = m.find('+') != std::string_view::npos;
  std::string stream_mode(1, m[0]);
  if (plus) stream_mode += '+';
  if (m.find('b') != std::string_view::npos) {
    FILE* f = ::fdopen(fd, stream_mode.c_str());
    if (!f) ::close(fd);
    return f;
  }

  // Text mode: a translating stream over the descriptor.
  auto* s = new TextStream;
  s->fd = fd;
  FILE* f = fopencookie(s, stream_mode.c_str(), {text_read, text_write, text_seek, text_close});
  if (!f) {
    ::close(fd);
    delete s;
    return nullptr;
  }
  return f;
}

}  // namespace

FILE* platform_fopen(const char* path, const char* mode) {
  std::string_view m(mode);
  const int fd = open_kit_file(path, m);
  if (fd < 0) return nullptr;
  return stream_of_descriptor(fd, m);
}

// ---------------------------------------------------------------------------
// Mapped files.

MappedFile::~MappedFile() { unmap(); }

void MappedFile::unmap() {
  if (data_ && size_) ::munmap(const_cast<char*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

bool MappedFile::map(const char* path, std::size_t limit) {
  unmap();
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 || std::uintmax_t(st.st_size) > limit) {
    ::close(fd);
    return false;
  }
  const std::size_t size = std::size_t(st.st_size);
  if (size == 0) {
    ::close(fd);
    return true;
  }
  // The whole file is read: its pages are mapped at once, not one fault at
  // a time.
  int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
  flags |= MAP_POPULATE;
#endif
  void* base = ::mmap(nullptr, size, PROT_READ, flags, fd, 0);
  ::close(fd);  // the mapping keeps the file
  if (base == MAP_FAILED) return false;
  data_ = static_cast<const char*>(base);
  size_ = size;
  return true;
}

namespace {

// What the fault handler says and the status it ends with: a process-wide
// setting made once by main.
struct MappedFileFault {
  const char* message = nullptr;
  int status = 0;
};
MappedFileFault mapped_file_fault;

extern "C" void end_on_mapped_file_fault(int) {
  const char* message = mapped_file_fault.message;
  if (message) (void)!::write(STDERR_FILENO, message, std::strlen(message));
  ::_exit(mapped_file_fault.status);
}

}  // namespace

void platform_end_on_mapped_file_fault(const char* message, int status) {
  mapped_file_fault = MappedFileFault{message, status};
  struct sigaction action {};
  action.sa_handler = end_on_mapped_file_fault;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, nullptr);
}

bool platform_flush_to_disk(FILE* f) {
  if (std::fflush(f) != 0 || std::ferror(f)) return false;
  const int fd = fileno(f);
  return fd >= 0 && ::fsync(fd) == 0;
}

namespace {

bool fsync_retrying(int fd) {
  int rc;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  return rc == 0;
}

// One flush of each file system the descriptors are on; false when the
// system offers none or one reports an error.
bool sync_file_systems(const std::vector<int>& fds) {
#ifdef __linux__
  std::vector<dev_t> done;
  for (int fd : fds) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    if (std::find(done.begin(), done.end(), st.st_dev) != done.end()) continue;
    // syncfs reports the write errors of the file system since fd was
    // opened, whichever file they hit.
    if (::syncfs(fd) != 0) return false;
    done.push_back(st.st_dev);
  }
  return true;
#else
  (void)fds;
  return false;
#endif
}

}  // namespace

std::size_t platform_flush_all_to_disk(const std::vector<FILE*>& files) {
  std::vector<int> fds;
  fds.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (std::fflush(files[i]) != 0 || std::ferror(files[i])) return i;
    const int fd = fileno(files[i]);
    if (fd < 0) return i;
    fds.push_back(fd);
  }
  if (sync_file_systems(fds)) return files.size();
  // Each file on its own tells which one failed (an error of some other
  // file on the same file system fails none of these).
  for (std::size_t i = 0; i < fds.size(); ++i)
    if (!fsync_retrying(fds[i])) return i;
  return files.size();
}

CreateResult platform_create_new_file(const char* path) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) {
    ::close(fd);
    return CreateResult::created;
  }
  return errno == EEXIST ? CreateResult::exists : CreateResult::failed;
}

std::string platform_current_folder() {
  std::string folder(256, '\0');
  while (::getcwd(folder.data(), folder.size()) == nullptr) {
    if (errno != ERANGE) return {};
    folder.resize(folder.size() * 2);
  }
  folder.resize(std::strlen(folder.c_str()));
  return folder;
}

// ---------------------------------------------------------------------------
// Names and folders.

bool platform_exists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0;
}

bool platform_is_regular_file(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<FileId> platform_file_id(const char* path) {
  struct stat st;
  if (::stat(path, &st) != 0) return std::nullopt;
  return FileId{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

bool platform_is_listed_file(const char* path) {
  const std::string_view name = std::string_view(path).substr(platform_name_start(path));
  return !name.empty() && name[0] != '.' && platform_is_regular_file(path);
}

std::string platform_name_key(std::string_view path) { return std::string(path); }

bool platform_is_separator(char c) { return c == '/'; }

std::size_t platform_root_length(std::string_view path) { return !path.empty() && path[0] == '/' ? 1 : 0; }

std::size_t platform_name_start(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

bool platform_switch_char_changes(char) { return false; }

namespace {

// Case-blind ASCII order, ties broken by byte order.
bool name_before(const std::string& a, const std::string& b) { return ascii_compare_nocase(a, b) < 0; }

std::vector<std::string> list_folder(const std::string& folder, bool files_only) {
  std::vector<std::string> names;
  std::string base = folder.empty() ? "." : folder;
  DIR* dir = ::opendir(base.c_str());
  if (!dir) return names;
  std::string prefix = base;
  if (prefix.back() != '/') prefix += '/';
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (files_only) {
      if (name[0] == '.') continue;
      // The entry's type saves a stat, except for links and file systems
      // that do not tell.
      bool regular = e->d_type == DT_REG;
      if ((e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) &&
          platform_is_regular_file((prefix + name).c_str()))
        regular = true;
      if (!regular) continue;
    }
    names.push_back(std::move(name));
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end(), name_before);
  return names;
}

}  // namespace

std::vector<std::string> platform_list_files(const std::string& folder) { return list_folder(folder, true); }

std::vector<std::string> platform_list_entries(const std::string& folder) {
  return list_folder(folder, false);
}

std::string platform_find_nocase(const std::string& path) {
  return platform_find_nocase(path, [](const std::string& folder, const std::string& name) {
    for (const std::string& entry : platform_list_entries(folder))
      if (ascii_equal_nocase(entry, name)) return entry;
    return std::string();
  });
}

std::string platform_find_nocase(const std::string& path, const FolderEntryLookup& find_entry) {
  if (path.empty()) return {};
  if (platform_exists(path.c_str())) return path;

  std::string built;
  size_t pos = 0;
  if (path[0] == '/') {
    built = "/";
    pos = 1;
  }
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(pos, slash - pos);
    bool last = slash >= path.size();
    if (!part.empty()) {
      std::string candidate = built + part;
      // The whole path was just found missing; asking again for the same
      // name (a path of one component, say) would only repeat the answer.
      if (part == "." || part == ".." || (candidate != path && platform_exists(candidate.c_str()))) {
        built = candidate;
      } else {
        std::string found = find_entry(built, part);
        if (found.empty()) return {};
        built += found;
      }
      if (!last) built += '/';
    } else if (!last && !built.empty() && built.back() != '/') {
      built += '/';
    }
    pos = slash + 1;
  }
  return built;
}

// ---------------------------------------------------------------------------
// Moving files into place.

namespace {

// Gives an open file the owner and group of another, as far as the process
// may: both, else the group alone.
void give_owner_fd(int fd, const struct stat& like) {
  if (::fchown(fd, like.st_uid, like.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), like.st_gid);
}

// Copies a file's content, owner and group (where the process may) and the
// mode to a file opened for writing, and flushes it to the disk.
bool copy_into(const char* from, int out, mode_t mode) {
  int in = ::open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat src;
  if (::fstat(in, &src) == 0) give_owner_fd(out, src);
  bool ok = true;
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    if (!write_all(out, buf, size_t(n))) {
      ok = false;
      break;
    }
  }
  if (ok && (::fchmod(out, mode) != 0 || ::fsync(out) != 0)) ok = false;
  const int saved = errno;
  ::close(in);
  errno = saved;
  return ok;
}

// Copies a file to a new name (which must be free) with the mode given. A
// failed copy leaves nothing behind; errno tells why it failed.
bool copy_file_to(const char* from, const char* to, mode_t mode) {
  const int out = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (out < 0) return false;
  bool ok = copy_into(from, out, mode);
  int saved = errno;
  if (::close(out) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (!ok) ::unlink(to);
  errno = saved;
  return ok;
}

// The folder part of a path: up to its last separator, or "." without one.
std::string folder_of(const char* path) {
  const char* slash = std::strrchr(path, '/');
  if (!slash) return ".";
  if (slash == path) return "/";
  return std::string(path, size_t(slash - path));
}

// Copies a file into the folder of `to` under a fresh name of the kit's
// scratch form, held while it exists, and renames the copy over `to`, so
// that `to` is never half-written and a long name of `to` costs nothing.
bool copy_over(const char* from, const char* to, mode_t mode) {
  const std::string folder = folder_of(to) + "/";
  HeldFile hold;
  std::string side;
  for (std::uint64_t n = 0;; ++n) {
    if (n >= scratch_name_count) return false;
    side = folder + scratch_name(n);
    const CreateResult made = hold.create_new(side.c_str());
    if (made == CreateResult::created) break;
    if (made == CreateResult::failed) return false;
  }
  FILE* stream = hold.write_stream();  // the held file, written by descriptor
  bool ok = stream && copy_into(from, ::fileno(stream), mode);
  int saved = errno;
  if (stream && std::fclose(stream) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (ok && ::rename(side.c_str(), to) != 0) {
    ok = false;
    saved = errno;
  }
  if (!ok) ::unlink(side.c_str());
  errno = saved;
  return ok;
}

}  // namespace

bool platform_move_file(const char* from, const char* to) {
  struct stat src;
  if (::stat(from, &src) != 0) return false;
  const mode_t own_mode = src.st_mode & 07777;
  mode_t mode = own_mode;
  struct stat old;
  if (::stat(to, &old) == 0 && S_ISREG(old.st_mode)) {
    mode = old.st_mode & 07777;
    if (mode != own_mode) ::chmod(from, mode);  // best effort; the copy below sets it anyway
  }
  if (::rename(from, to) == 0) return true;

  // The file system refused the rename (another file system, say): copy
  // beside the target, then rename that copy into place.
  const bool moved = copy_over(from, to, mode);
  if (moved) {
    ::unlink(from);
    return true;
  }
  const int saved = errno;
  if (mode != own_mode) ::chmod(from, own_mode);
  errno = saved;
  return false;
}

bool platform_keep_copy(const char* from, const char* to) {
  if (::link(from, to) == 0) return true;
  if (errno == EEXIST) return false;
  const int link_error = errno;
  struct stat src;
  if (::stat(from, &src) != 0) return false;
  if (copy_file_to(from, to, src.st_mode & 07777)) return true;
  // The copy's reason when it got as far as writing; else the link's.
  if (errno == EEXIST) errno = link_error;
  return false;
}

bool platform_sync_folder_of(const char* path) {
  const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;  // nothing this process could flush
  int rc;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  const bool ok = rc == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP;
  ::close(fd);
  return ok;
}

FolderLock::~FolderLock() {
  if (handle_ >= 0) ::close(handle_);  // closing the descriptor releases the lock
}

FolderLock::Result FolderLock::lock(const std::string& path, bool wait) {
  if (handle_ < 0) handle_ = ::open(folder_of(path.c_str()).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle_ < 0) return Result::unavailable;
  int rc;
  do {
    rc = ::flock(handle_, LOCK_EX | (wait ? 0 : LOCK_NB));
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) return Result::locked;
  if (errno == EWOULDBLOCK) return Result::busy;
  ::close(handle_);
  handle_ = -1;
  return Result::unavailable;
}

// ---------------------------------------------------------------------------
// Files rewritten in place.

namespace {

FileState state_of(const struct stat& st) {
  FileState f;
  f.exists = true;
  f.regular = S_ISREG(st.st_mode);
  f.symlink = S_ISLNK(st.st_mode);
  f.device = static_cast<std::uint64_t>(st.st_dev);
  f.inode = static_cast<std::uint64_t>(st.st_ino);
  f.size = static_cast<std::uint64_t>(st.st_size);
  f.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  f.links = static_cast<std::uint64_t>(st.st_nlink);
  f.owner = st.st_uid;
  f.group = st.st_gid;
  return f;
}

}  // namespace

bool same_file_unchanged(const FileState& a, const FileState& b) {
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified_ns == b.modified_ns;
}

FileState platform_name_state(const char* path) {
  struct stat st;
  if (::lstat(path, &st) != 0) return {};
  return state_of(st);
}

FileState platform_stream_state(FILE* f) {
  struct stat st;
  if (::fstat(::fileno(f), &st) != 0) return {};
  return state_of(st);
}

void platform_give_owner(const char* path, const FileState& like) {
  if (::chown(path, like.owner, like.group) != 0) (void)::chown(path, static_cast<uid_t>(-1), like.group);
}

std::string platform_error_text() { return std::strerror(errno); }

HeldFile::~HeldFile() {
  if (handle_ >= 0) ::close(handle_);  // closing the descriptor lets the hold go
}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
  if (this != &other) {
    if (handle_ >= 0) ::close(handle_);
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

// The hold is a lock on the file's open description (flock): it lasts
// while the descriptor is open, in this process or a child's, and goes with
// the process however it ends.
CreateResult HeldFile::create_new(const char* path) {
  if (handle_ >= 0) ::close(handle_);
  handle_ = ::open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (handle_ < 0) return errno == EEXIST ? CreateResult::exists : CreateResult::failed;
  int rc;
  do {
    rc = ::flock(handle_, LOCK_EX);
  } while (rc != 0 && errno == EINTR);
  return CreateResult::created;  // a file system without locks holds nothing, and still has the file
}

FILE* HeldFile::write_stream(const char* mode) const {
  if (handle_ < 0) return nullptr;
  const int fd = ::fcntl(handle_, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  return stream_of_descriptor(fd, mode);
}

bool platform_remove_unheld(const char* path, int min_age_seconds) {
  const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool removed = false;
  // The file system's clock is read finely (a write at the turn of a second
  // can carry the next second before time() shows it), so the age is taken
  // against the fine clock too.
  struct timespec now_time {};
  ::clock_gettime(CLOCK_REALTIME, &now_time);
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      st.st_mtim.tv_sec + min_age_seconds <= now_time.tv_sec && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // Still the file looked at: the name was not given to another meanwhile.
    struct stat now;
    if (::lstat(path, &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
      removed = ::unlink(path) == 0;
  }
  ::close(fd);
  return removed;
}
