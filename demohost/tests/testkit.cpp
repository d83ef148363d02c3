#include "testkit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <sys/fsuid.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

QByteArray read_bytes(const QString& path) {
  if (!QFile::exists(path)) return QByteArray();
  return QByteArray::fromStdString(kittest::read_file(path.toStdString()));
}

void write_bytes(const QString& path, const QByteArray& bytes) {
  kittest::write_file(path.toStdString(), bytes.toStdString());
}

static void write_script(const QString& path, const QByteArray& text) {
  write_bytes(path, text);
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner |
                                  QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

// Lets an ordinary user (see UnprivilegedFileAccess) look into the folder.
static void open_for_all(const fs::path& dir) {
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
}

KitFolder::KitFolder() : previous_(QDir::currentPath()) {
  open_for_all(dir_.path());
  open_for_all(records_.path());
  QDir::setCurrent(path());
}

KitFolder::~KitFolder() { QDir::setCurrent(previous_); }

QString KitFolder::path(const QString& name) const {
  QString root = QString::fromStdString(dir_.str());
  return name.isEmpty() ? root : root + QLatin1Char('/') + name;
}

void KitFolder::copyIn(const QString& from, const QString& name) {
  fs::copy(from.toStdString(), path(name).toStdString(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

static QString starts_record(const kittest::TempDir& records) {
  return QString::fromStdString((records / "viewer-starts.txt").string());
}

void KitFolder::installViewerStandIn() {
  const QByteArray record = starts_record(records_).toLocal8Bit();
  write_script(path(QStringLiteral("vaskhelp")),
               "#!/bin/sh\n"
               "{ printf '%s' \"$PWD\"; for a in \"$@\"; do printf '[%s]' \"$a\"; done; echo; } >>'" +
                   record + "'\n");
}

QStringList KitFolder::viewerStarts() const {
  return QString::fromLocal8Bit(read_bytes(starts_record(records_)))
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList KitFolder::entries() const {
  QStringList names;
  for (const auto& entry : fs::recursive_directory_iterator(dir_.path()))
    names << QString::fromStdString(fs::relative(entry.path(), dir_.path()).string());
  names.sort();
  return names;
}

OpenRecorder::OpenRecorder() {
  open_for_all(bin_.path());
  QString bin = QString::fromStdString(bin_.str());
  log_ = bin + QStringLiteral("/opened.txt");
  write_script(bin + QStringLiteral("/xdg-open"),
               "#!/bin/sh\n"
               "printf '%s\\n' \"$*\" >>'" + log_.toLocal8Bit() + "'\n");
  qputenv("PATH", (bin + QLatin1Char(':')).toLocal8Bit() + qgetenv("PATH"));
}

void OpenRecorder::clear() { QFile::remove(log_); }

QStringList OpenRecorder::opened() const {
  return QString::fromLocal8Bit(read_bytes(log_)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

MessageBoxAnswerer::MessageBoxAnswerer() {
  connect(&timer_, &QTimer::timeout, this, &MessageBoxAnswerer::answer);
  timer_.start(20);
}

void MessageBoxAnswerer::answer() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (!box || !box->isVisible()) continue;
    seen << box->windowTitle() + QStringLiteral(": ") + box->text();
    box->button(QMessageBox::Ok)->click();
  }
}

UnprivilegedFileAccess::UnprivilegedFileAccess() {
  if (geteuid() == 0) {
    setfsuid(65534);  // nobody
    switched_ = true;
  }
}

UnprivilegedFileAccess::~UnprivilegedFileAccess() {
  if (switched_) setfsuid(0);
}
