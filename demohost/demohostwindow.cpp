#include "demohostwindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

#include "desktopcalls.h"
#include "hostchannel/hostcontrolkeys.h"
#include "textfile.h"

namespace {

namespace HostControl = Vaskhelp::HostControl;

// Every file is named relative to the current folder, which is expected to
// hold the viewer, this program and the help folder side by side.
const QString kViewerProgram = QStringLiteral("./vaskhelp");
const QStringList kViewerArguments = {QStringLiteral("Appdemo1_Help"), QStringLiteral("appdemo1.ini")};
const QString kControlFile = QStringLiteral("appdemo1.ini");
const QString kContextScript = QStringLiteral("helphtm/vaskhelp.js");
const QString kFramePage = QStringLiteral("helphtm/vaskfrm.htm");
const QString kFindTopic = QStringLiteral("Demo Appdemo1 Operation");
const QString kContextTopic = QStringLiteral("Context-Sensitive_HTML_Help");

// A control file: its section line, then one "key=value" line per request.
QStringList controlFileLines(const char* key, const QString& value) {
  return {QStringLiteral("[%1]").arg(QLatin1String(HostControl::section)),
          QLatin1String(key) + QLatin1Char('=') + value};
}

// The controls are placed in twips, 15 to the pixel, in a fixed arrangement.
constexpr int kTwipsPerPixel = 15;

QRect twips(int left, int top, int width, int height) {
  return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

}  // namespace

DemoHostWindow::DemoHostWindow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Appdemo1"));
  resize(twips(0, 0, 2985, 4230).size());
  // The controls are placed for the classic 8 point dialog font; a wider
  // desktop default would cut their captions off.
  QFont dialogFont;
  dialogFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                          QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("Nimbus Sans"), QStringLiteral("Sans Serif")});
  dialogFont.setPixelSize(11);
  setFont(dialogFont);

  titleLabel_ = new QLabel(QStringLiteral("vaskhelp demo"), this);
  titleLabel_->setObjectName(QStringLiteral("Label1"));
  titleLabel_->setGeometry(twips(120, 120, 2655, 375));
  QFont titleFont = dialogFont;
  titleFont.setPointSizeF(13.5);
  titleFont.setBold(true);
  titleFont.setItalic(true);
  titleLabel_->setFont(titleFont);

  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("Image1"));
  picture_->setGeometry(twips(120, 720, 2685, 1890));
  picture_->setScaledContents(true);
  picture_->setPixmap(QPixmap(QStringLiteral(":/appdemo1.png")));

  helpButton_ = makeButton("Command1", QStringLiteral("help?"), twips(120, 2760, 615, 375));
  connect(helpButton_, &QPushButton::clicked, this, &DemoHostWindow::startViewer);

  findLoadBox_ = new QCheckBox(QStringLiteral("Find+Load"), this);
  findLoadBox_->setObjectName(QStringLiteral("Check_load"));
  findLoadBox_->setGeometry(twips(960, 2760, 1095, 375));
  findLoadBox_->setLayoutDirection(Qt::RightToLeft);  // the box right of its text
  connect(findLoadBox_, &QCheckBox::clicked, this, &DemoHostWindow::findLoadToggled);

  findButton_ = makeButton("Command2", QStringLiteral("Find?"), twips(2160, 2760, 615, 375));
  findButton_->setEnabled(false);
  connect(findButton_, &QPushButton::clicked, this, &DemoHostWindow::requestTopic);

  framesButton_ =
      makeButton("shellhtml", QStringLiteral("shell to HTML frames version?"), twips(120, 3240, 2655, 375));
  connect(framesButton_, &QPushButton::clicked, this, &DemoHostWindow::openFramesVersion);

  contextButton_ =
      makeButton("ctxtshell", QStringLiteral("HTML shell + context!?!?"), twips(120, 3720, 2655, 375));
  connect(contextButton_, &QPushButton::clicked, this, &DemoHostWindow::openFramesVersionAtContext);

  removeStaleRequest();
}

QPushButton* DemoHostWindow::makeButton(const char* objectName, const QString& caption, QRect place) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(QLatin1String(objectName));
  button->setGeometry(place);
  return button;
}

void DemoHostWindow::closeEvent(QCloseEvent* event) {
  requestViewerClose();
  event->accept();
}

void DemoHostWindow::reportFailedWrite(const QString& step) {
  QMessageBox box(QMessageBox::NoIcon, windowTitle(), QStringLiteral("something went wrong (%1)").arg(step),
                  QMessageBox::Ok, this);
  box.exec();
}

// A close request left by an earlier run must not close the viewer this run
// starts. A missing file is fine.
void DemoHostWindow::removeStaleRequest() { QFile::remove(kControlFile); }

// Written whether or not a viewer runs; the next start removes it.
void DemoHostWindow::requestViewerClose() {
  if (!writeTextFile(kControlFile,
                     controlFileLines(HostControl::closeKey, QLatin1String(HostControl::closeRequestValue))))
    reportFailedWrite(QStringLiteral("writeclose"));
}

// A viewer already running with the same title takes over and the new one
// ends at once, so starting it again is always safe.
void DemoHostWindow::startViewer() {
  startProgram(kViewerProgram, kViewerArguments);
  findButton_->setEnabled(true);
}

void DemoHostWindow::findLoadToggled() {
  if (findLoadBox_->isChecked()) findButton_->setEnabled(true);
}

void DemoHostWindow::requestTopic() {
  if (findLoadBox_->isChecked()) startViewer();
  if (!writeTextFile(kControlFile, controlFileLines(HostControl::findKey, kFindTopic)))
    reportFailedWrite(QStringLiteral("writetext"));
}

void DemoHostWindow::openFramesVersion() { shellOpen(kFramePage); }

// The script is for help pages that load it and call vaskhelp() to jump to
// the context topic; the frame page is opened even when writing it failed.
void DemoHostWindow::openFramesVersionAtContext() {
  if (!writeTextFile(
          kContextScript,
          {QStringLiteral("function vaskhelp() {"),
           QStringLiteral("window.location='#") + kContextTopic + QStringLiteral("';"), QStringLiteral("}")}))
    reportFailedWrite(QStringLiteral("writecontext"));
  openFramesVersion();
}
