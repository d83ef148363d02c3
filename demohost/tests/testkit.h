// Helpers shared by the demo host's GUI tests: a temporary kit folder that
// is the current folder while it lives, stand-ins for the viewer and for
// xdg-open that record how they were started, and an answerer for the
// host's message boxes.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "common/testsupport/run_program.h"

// Whole files, byte-exact; a missing file reads as empty.
QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

class KitFolder {
 public:
  KitFolder();
  ~KitFolder();
  KitFolder(const KitFolder&) = delete;
  KitFolder& operator=(const KitFolder&) = delete;

  QString path(const QString& name = QString()) const;
  // Copies a file or a whole folder into the kit folder under `name`.
  void copyIn(const QString& from, const QString& name);
  // A shell script named vaskhelp that records each start as one line: its
  // current folder, then its arguments each in brackets. The record is kept
  // outside the kit folder, which a test may make read-only.
  void installViewerStandIn();
  QStringList viewerStarts() const;
  // Files and folders the kit folder holds, sorted.
  QStringList entries() const;

 private:
  kittest::TempDir dir_;
  kittest::TempDir records_;
  QString previous_;
};

// Puts a stand-in xdg-open first on PATH for the rest of the process; each
// call of it appends its arguments as one line to a log beside it, outside
// every kit folder.
class OpenRecorder {
 public:
  OpenRecorder();
  void clear();
  QStringList opened() const;

 private:
  kittest::TempDir bin_;
  QString log_;
};

// Answers every message box that comes up with OK, noting its caption and
// text as "caption: text".
class MessageBoxAnswerer : public QObject {
 public:
  MessageBoxAnswerer();
  QStringList seen;

 private:
  void answer();
  QTimer timer_;
};

// While it lives, file access of this thread runs as an ordinary user, so
// that folders without write permission refuse writes also to root.
class UnprivilegedFileAccess {
 public:
  UnprivilegedFileAccess();
  ~UnprivilegedFileAccess();
  UnprivilegedFileAccess(const UnprivilegedFileAccess&) = delete;
  UnprivilegedFileAccess& operator=(const UnprivilegedFileAccess&) = delete;

 private:
  bool switched_ = false;
};
