#include "hostchannel/hostchannel.h"

#include "hostchannel/hostcontrolkeys.h"
#include "ini/inifile.h"
#include "util/filenames.h"
#include "util/lenientint.h"
#include "util/textencoding.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <string>

namespace Vaskhelp {

namespace {

// A value as the topic files are read: UTF-8 when it is valid UTF-8, else
// the Windows code page that older hosts write.
QString decodedValue(const std::string& bytes) {
  return Util::decodeTextFile(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// Where a request is moved before it is read: hidden, beside the control
// file, so that the move is a rename within its folder.
QString takenPath(const QString& controlFile) {
  const QFileInfo info(controlFile);
  return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".taken");
}

}  // namespace

HostChannel::HostChannel(QObject* parent) : QObject(parent), pollTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("hostChannel"));
  pollTimer_->setObjectName(QStringLiteral("Timer_IPC"));
  pollTimer_->setInterval(defaultPollIntervalMs);
  connect(pollTimer_, &QTimer::timeout, this, &HostChannel::tick);
}

int HostChannel::pollInterval() const { return pollTimer_->interval(); }

void HostChannel::start() {
  reloadFiles_ = true;
  poll();
  if (!stopped_) pollTimer_->start();
}

void HostChannel::stop() {
  stopped_ = true;
  pollTimer_->stop();
}

void HostChannel::poll() {
  readSettings();
  applySettings();
}

void HostChannel::tick() {
  if (closeRequested_) {
    pollTimer_->stop();
    emit closeRequested();
    return;
  }
  if (forwardTicks_ > 0) {
    emit bringForwardRequested();
    --forwardTicks_;
  }
  if (controlFileExists()) poll();
  emit ticked();
}

bool HostChannel::controlFileExists() const { return QFileInfo(controlFilePath_).isFile(); }

void HostChannel::readSettings() {
  if (!controlFileExists()) return;
  // The request is moved away before it is read, so that one a host puts in
  // its place meanwhile waits for the next tick instead of being deleted
  // unread. Where it cannot be moved it is read where it is.
  const QString taken = takenPath(controlFilePath_);
  const bool moved =
      std::rename(QFile::encodeName(controlFilePath_).constData(), QFile::encodeName(taken).constData()) == 0;
  const QString& request = moved ? taken : controlFilePath_;
  const IniFile ini = IniFile::load(request);
  using namespace HostControl;

  auto readName = [&](const char* key, QString& name) {
    const std::string value = ini.readString(section, key, "");
    if (value.empty()) return;
    name = Util::withNativeSeparators(decodedValue(value));
    reloadFiles_ = true;
  };
  readName(helpFolderKey, helpFileNames_.folder);
  if (helpFileNames_.folder == u".") helpFileNames_.folder.clear();
  readName(helpFileKey, helpFileNames_.helpFile);
  readName(indexFileKey, helpFileNames_.indexFile);
  readName(numbersFileKey, helpFileNames_.numbersFile);

  emit boundsRequested(ini.readInteger(section, topKey, -1), ini.readInteger(section, leftKey, -1),
                       ini.readInteger(section, heightKey, -1), ini.readInteger(section, widthKey, -1));

  pendingFind_ = decodedValue(ini.readString(section, findKey, ""));
  closeRequested_ = ini.readBool(section, closeKey, false);
  const int interval = ini.readInteger(section, pollIntervalKey, -1);
  if (interval >= shortestPollIntervalMs) pollTimer_->setInterval(interval);

  QFile::remove(request);
}

void HostChannel::applySettings() {
  emit settingsApplying();
  if (reloadFiles_) {
    reloadFiles_ = false;
    emit helpFilesChanged(helpFileNames_.paths());
    // An index that cannot be loaded closes the viewer.
    if (stopped_) return;
  }
  if (!pendingFind_.isEmpty()) {
    const int number = Util::parseInt(pendingFind_);
    if (number <= 0)
      emit topicRequested(pendingFind_);
    else
      emit topicNumberRequested(number);
    pendingFind_.clear();
    forwardTicks_ = forwardTicksAfterFind;
  }
}

}  // namespace Vaskhelp
