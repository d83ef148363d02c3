#include "util/regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Vaskhelp::Util {

namespace {

// Opens the path for reading only when it is a regular file.
bool openRegular(const QString& path, QFile& file) {
#if defined(Q_OS_UNIX)
  // O_NONBLOCK: opening a FIFO without a writer must not wait for one. The
  // type is checked on the open descriptor, so the path cannot change between
  // the check and the reading.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return false;
  }
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
#else
  if (!QFileInfo(path).isFile()) return false;
  file.setFileName(path);
  return file.open(QIODevice::ReadOnly);
#endif
}

}  // namespace

FileKind kindOfFile(const QString& path, qint64 limit) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) return FileKind::missing;
  if (!info.isFile()) return FileKind::notRegular;
  return info.size() > limit ? FileKind::tooLarge : FileKind::fits;
}

std::optional<QByteArray> readRegularFile(const QString& path, qsizetype limit) {
  QFile file;
  if (!openRegular(path, file)) return std::nullopt;
  constexpr qsizetype chunkSize = 64 * 1024;
  QByteArray bytes;
  while (bytes.size() < limit) {
    const qsizetype before = bytes.size();
    bytes.resize(before + std::min(chunkSize, limit - before));
    const qint64 got = file.read(bytes.data() + before, bytes.size() - before);
    if (got < 0) return std::nullopt;
    bytes.resize(before + got);
    if (const qsizetype nul = bytes.indexOf('\0', before); nul >= 0) {
      bytes.truncate(nul);
      break;
    }
    if (got == 0) break;
  }
  return bytes;
}

}  // namespace Vaskhelp::Util
