/*
 * Gives each test a scratch folder as the current folder and puts shell scripts in place of the
 * programs that would be started. A script appends one line per start to a text file, which the
 * tests later read back as a list. Constructors here change state of the whole process or thread:
 * the current folder, PATH and the file system user. The folder and the user are put back by
 * destructors, PATH is not.
 */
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

QByteArray readBytes(const QString& path) {
  if (!QFile::exists(path)) return QByteArray();
  return QByteArray::fromStdString(kittest::read_file(path.toStdString()));
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  kittest::write_file(path.toStdString(), bytes.toStdString());
}

// The execute bits are added to whatever mode the file has, since a newly written file normally
// lacks them and could not be started.
static void writeScript(const QString& path, const QByteArray& text) {
  writeBytes(path, text);
  QFile::setPermissions(
      path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

// Lets an ordinary user (see UnprivilegedFileAccess) look into the folder.
static void openForAll(const fs::path& dir) {
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
}

KitFolder::KitFolder() : previous_(QDir::currentPath()) {
  openForAll(dir_.path());
  openForAll(records_.path());
  QDir::setCurrent(path());
}

// A destructor's body runs before the members are destroyed, so the process has left the folder
// before dir_ goes.
KitFolder::~KitFolder() { QDir::setCurrent(previous_); }

QString KitFolder::path(const QString& name) const {
  QString root = QString::fromStdString(dir_.str());
  return name.isEmpty() ? root : root + QLatin1Char('/') + name;
}

void KitFolder::copyIn(const QString& from, const QString& name) {
  fs::copy(from.toStdString(), path(name).toStdString(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

static QString startsRecord(const kittest::TempDir& records) {
  return QString::fromStdString((records / "viewer-starts.txt").string());
}

void KitFolder::installViewerStandIn() {
  const QByteArray record = startsRecord(records_).toLocal8Bit();
  // A start in /tmp/k with the arguments "a" and "b c" gives the line /tmp/k[a][b c]; the brackets
  // keep blanks and empty arguments visible.
  writeScript(path(QStringLiteral("vaskhelp")),
              "#!/bin/sh\n"
              "{ printf '%s' \"$PWD\"; for a in \"$@\"; do printf '[%s]' \"$a\"; done; echo; } >>'" +
                  record + "'\n");
}

QStringList KitFolder::viewerStarts() const {
  return QString::fromLocal8Bit(readBytes(startsRecord(records_)))
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList KitFolder::entries() const {
  QStringList names;
  // Paths are relative to the kit folder, so a file in a subfolder is listed as
  // helphtm/vaskhelp.htm, after an entry for helphtm itself.
  for (const auto& entry : fs::recursive_directory_iterator(dir_.path()))
    names << QString::fromStdString(fs::relative(entry.path(), dir_.path()).string());
  names.sort();
  return names;
}

OpenRecorder::OpenRecorder() {
  openForAll(bin_.path());
  QString bin = QString::fromStdString(bin_.str());
  log_ = bin + QStringLiteral("/opened.txt");
  writeScript(bin + QStringLiteral("/xdg-open"),
              "#!/bin/sh\n"
              "printf '%s\\n' \"$*\" >>'" +
                  log_.toLocal8Bit() + "'\n");
  qputenv("PATH", (bin + QLatin1Char(':')).toLocal8Bit() + qgetenv("PATH"));
}

void OpenRecorder::clear() { QFile::remove(log_); }

QStringList OpenRecorder::opened() const {
  return QString::fromLocal8Bit(readBytes(log_)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

MessageBoxAnswerer::MessageBoxAnswerer() {
  connect(&timer_, &QTimer::timeout, this, &MessageBoxAnswerer::answer);
  // Polling by timer works even while a modal box blocks its caller, because the box's own event
  // loop still delivers timeouts.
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
    // Only the user for file access changes; the effective user stays root, which is what lets the
    // destructor switch back to 0.
    setfsuid(65534);  // nobody
    switched_ = true;
  }
}

UnprivilegedFileAccess::~UnprivilegedFileAccess() {
  if (switched_) setfsuid(0);
}
