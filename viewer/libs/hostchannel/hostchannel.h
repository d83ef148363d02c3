// The host control channel: a host steers the viewer through a small INI
// file (keys in hostcontrolkeys.h), which the viewer polls for on a timer,
// reads whole, deletes, and acts on. Deleting the file is the only answer
// the host gets.
#pragma once

#include "hostchannel/helpfiles.h"

#include <QObject>
#include <QString>

class QTimer;

namespace Vaskhelp {

// Reads the control file and keeps what it asked for; what concerns the
// window (bounds, the help files, topics, coming forward, closing) it asks
// for through its signals, which the window carries out at once.
class HostChannel : public QObject {
  Q_OBJECT

 public:
  // The control file until it is set, a name in the program folder.
  static constexpr char defaultControlFileName[] = "vaskhelp.ini";
  static constexpr int defaultPollIntervalMs = 1000;
  static constexpr int shortestPollIntervalMs = 4;
  // After a find request the window comes forward on this many more ticks.
  static constexpr int forwardTicksAfterFind = 2;

  explicit HostChannel(QObject* parent = nullptr);

  // The control file, an absolute path (defaultControlFileName until it is
  // set).
  void setControlFilePath(const QString& path) { controlFilePath_ = path; }
  const QString& controlFilePath() const { return controlFilePath_; }
  int pollInterval() const;
  const HelpFileNames& helpFileNames() const { return helpFileNames_; }
  bool isCloseRequested() const { return closeRequested_; }
  // The ticks on which the window is still to come forward.
  int forwardTicks() const { return forwardTicks_; }

  // The first reading: the help files are loaded whether or not a control
  // file exists, then the poll timer starts, unless stop() was called meanwhile.
  void start();
  // Ends polling for good (the viewer is closing); a reading under way stops
  // after the help files are loaded.
  void stop();
  // Reads the control file if it exists (then deletes it) and applies the
  // settings: help files reloaded when their names changed, a find request
  // carried out.
  void poll();
  // One tick of the poll timer: a close request read on an earlier tick
  // closes; the window comes forward while forward ticks are left; a control
  // file that exists is read.
  void tick();

 signals:
  // Outer bounds of the window; a negative value keeps the current one.
  void boundsRequested(int top, int left, int height, int width);
  // Every application of settings begins with this (the search label clears).
  void settingsApplying();
  void helpFilesChanged(const Vaskhelp::HelpFilePaths& paths);
  void topicRequested(const QString& topicText);
  void topicNumberRequested(int number);
  void bringForwardRequested();
  void closeRequested();
  // The end of every tick.
  void ticked();

 private:
  void readSettings();
  void applySettings();
  bool controlFileExists() const;

  QTimer* pollTimer_;
  QString controlFilePath_ = QLatin1String(defaultControlFileName);
  HelpFileNames helpFileNames_;
  bool reloadFiles_ = false;  // the help files are to be loaded again
  QString pendingFind_;       // the last find request, until it is carried out
  bool closeRequested_ = false;
  int forwardTicks_ = 0;
  bool stopped_ = false;
};

}  // namespace Vaskhelp
