#include "singleinstance/titlehandover.h"

#include "singleinstance/singleinstance.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace Vaskhelp {

namespace {

constexpr int listingChecks = TitleHandOver::lockWaitMs / TitleHandOver::listingCheckIntervalMs;
// While another viewer holds the title's lock, the lock and the socket are
// tried this often.
constexpr unsigned long retryIntervalMs = 20;

// Asks the viewer answering at path to come forward; true when it said it
// did before the deadline. No viewer there gives false at once.
bool askToComeForward(const QString& path, const QDeadlineTimer& deadline) {
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(int(deadline.remainingTime()))) return false;
  QByteArray answer;
  // The viewer answers once its event loop runs, after its own start-up.
  while (!answer.endsWith('\n') && socket.waitForReadyRead(int(deadline.remainingTime())))
    answer += socket.readAll();
  return answer == TitleHandOver::raisedAnswer;
}

}  // namespace

TitleHandOver::TitleHandOver(QWidget* window) : QObject(window), window_(window) {}

QString TitleHandOver::socketPath(const QString& title) {
  QString path = TitleLock::lockFilePath(title);
  if (path.isEmpty()) return path;
  path.chop(int(sizeof ".lock") - 1);
  return path + QStringLiteral(".sock");
}

bool TitleHandOver::handOver(const QString& title) {
  const QString path = socketPath(title);
  const QDeadlineTimer deadline(lockWaitMs);
  // A viewer of this build that has the title answers its socket; one that
  // is starting holds the lock (until its window is listed) and answers
  // once its event loop runs. Whichever comes first.
  for (;;) {
    if (!path.isEmpty() && askToComeForward(path, deadline)) return true;
    lock_ = TitleLock::acquire(title, 0);
    if (lock_.isHeld() || deadline.hasExpired()) break;
    QThread::msleep(retryIntervalMs);
  }
  // A viewer of another build is found by its window.
  if (SingleInstance::handOver(title)) {
    lock_.release();
    return true;
  }
  if (!path.isEmpty()) listen(path);
  return false;
}

void TitleHandOver::listen(const QString& path) {
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A socket file left by a viewer that ended answers nobody.
  QLocalServer::removeServer(path);
  if (!server_->listen(path)) {
    delete server_;
    server_ = nullptr;
    return;
  }
  connect(server_, &QLocalServer::newConnection, this, &TitleHandOver::answer);
}

void TitleHandOver::answer() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    if (window_->isVisible()) SingleInstance::bringToFront(window_);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    socket->write(raisedAnswer);
    socket->flush();
    socket->disconnectFromServer();
  }
}

void TitleHandOver::watchListing() { checkListing(listingChecks); }

void TitleHandOver::release() {
  lock_.release();
  if (server_) {
    server_->close();
    delete server_;
    server_ = nullptr;
  }
}

void TitleHandOver::checkListing(int checksLeft) {
  if (!lock_.isHeld()) return;
  if (checksLeft <= 1 || SingleInstance::isListed(window_)) {
    lock_.release();
    return;
  }
  QTimer::singleShot(listingCheckIntervalMs, this, [this, checksLeft] { checkListing(checksLeft - 1); });
}

}  // namespace Vaskhelp
