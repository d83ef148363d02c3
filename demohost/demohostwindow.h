// The demo host's one window: starts the help viewer, steers it through the
// host library (libvaskhelp-host) and opens the frames version of the help.
#pragma once

#include <QWidget>

#include <vaskhelp-host.hpp>

class QCheckBox;
class QCloseEvent;
class QLabel;
class QPushButton;

class DemoHostWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DemoHostWindow(QWidget* parent = nullptr);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPushButton* makeButton(const char* objectName, const QString& caption, QRect place);
  void reportFailedWrite(const QString& step);

  void removeStaleRequest();
  void requestViewerClose();
  void startViewer();
  void findLoadToggled();
  void requestTopic();
  void openFramesVersion();
  void openFramesVersionAtContext();

  // The viewer and its control file, through the host library.
  vaskhelp::Host help_;

  // The controls; tests know them by these object names.
  QLabel* titleLabel_;          // Label1
  QLabel* picture_;             // Image1
  QPushButton* helpButton_;     // Command1, "help?"
  QCheckBox* findLoadBox_;      // Check_load, "Find+Load"
  QPushButton* findButton_;     // Command2, "Find?"
  QPushButton* framesButton_;   // shellhtml
  QPushButton* contextButton_;  // ctxtshell
};
