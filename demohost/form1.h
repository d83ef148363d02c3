// The demo host's one window: starts the help viewer, steers it through the
// host control file and opens the frames version of the help.
#pragma once

#include <QWidget>

class QCheckBox;
class QCloseEvent;
class QLabel;
class QPushButton;

class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void Form_Load();
  void Form_Unload();
  void Command1_Click();
  void Check_load_Click();
  void Command2_Click();
  void shellhtml_Click();
  void ctxtshell_Click();

 private:
  QPushButton* makeButton(const char* name, const QString& caption, QRect place);
  void reportFailedWrite(const QString& step);

  QLabel* Label1;
  QLabel* Image1;
  QPushButton* Command1;
  QCheckBox* Check_load;
  QPushButton* Command2;
  QPushButton* shellhtml;
  QPushButton* ctxtshell;
};
