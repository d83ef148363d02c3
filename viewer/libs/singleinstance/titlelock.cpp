#include "singleinstance/titlelock.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vaskhelp {

namespace {

constexpr unsigned long retryIntervalMs = 20;

// $XDG_RUNTIME_DIR, else a folder of the user's own under /tmp (made when
// missing; one that is not a folder of this user's is not used).
QString lockFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty()) return runtime;
  const QString folder = QStringLiteral("/tmp/vaskhelp-%1").arg(::getuid());
  const QByteArray native = QFile::encodeName(folder);
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return QString();
  struct stat info {};
  if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
    return QString();
  return folder;
}

}  // namespace

QString TitleLock::lockFilePath(const QString& title) {
  const QString folder = lockFolder();
  if (folder.isEmpty()) return QString();
  const QByteArray hash =
      QCryptographicHash::hash(title.toLower().toUtf8(), QCryptographicHash::Sha1).toHex();
  return folder + QStringLiteral("/vaskhelp-") + QString::fromLatin1(hash) + QStringLiteral(".lock");
}

TitleLock TitleLock::acquire(const QString& title, int timeoutMs) {
  const QString path = lockFilePath(title);
  if (path.isEmpty()) return TitleLock();
  // Close-on-exec: the web engine's helper processes must not keep the lock.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return TitleLock();
  const QDeadlineTimer deadline(timeoutMs);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return TitleLock(fd);
    if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) break;
    QThread::msleep(retryIntervalMs);
  }
  ::close(fd);
  return TitleLock();
}

TitleLock::~TitleLock() { release(); }

TitleLock::TitleLock(TitleLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

TitleLock& TitleLock::operator=(TitleLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void TitleLock::release() {
  // Closing the only descriptor of the open file drops its flock.
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace Vaskhelp
