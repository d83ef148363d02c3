#include "form1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

#include "hostcalls.h"
#include "textfile.h"

namespace {

// Every file is named relative to the current folder, which is expected to
// hold the viewer, this program and the help folder side by side.
const QString kViewerProgram = QStringLiteral("./vaskhelp");
const QStringList kViewerArguments = {QStringLiteral("Appdemo1_Help"),
                                      QStringLiteral("appdemo1.ini")};
const QString kControlFile = QStringLiteral("appdemo1.ini");
const QString kContextScript = QStringLiteral("helphtm/vaskhelp.js");
const QString kFramePage = QStringLiteral("helphtm/vaskfrm.htm");
const QString kFindTopic = QStringLiteral("Demo Appdemo1 Operation");
const QString kContextTopic = QStringLiteral("Context-Sensitive_HTML_Help");

constexpr int kTwipsPerPixel = 15;

QRect twips(int left, int top, int width, int height) {
  return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
               height / kTwipsPerPixel);
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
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

  Label1 = new QLabel(QStringLiteral("vaskhelp demo"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(twips(120, 120, 2655, 375));
  QFont labelFont = dialogFont;
  labelFont.setPointSizeF(13.5);
  labelFont.setBold(true);
  labelFont.setItalic(true);
  Label1->setFont(labelFont);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(twips(120, 720, 2685, 1890));
  Image1->setScaledContents(true);
  Image1->setPixmap(QPixmap(QStringLiteral(":/appdemo1.png")));

  Command1 = makeButton("Command1", QStringLiteral("help?"), twips(120, 2760, 615, 375));
  connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);

  Check_load = new QCheckBox(QStringLiteral("Find+Load"), this);
  Check_load->setObjectName(QStringLiteral("Check_load"));
  Check_load->setGeometry(twips(960, 2760, 1095, 375));
  Check_load->setLayoutDirection(Qt::RightToLeft);  // the box right of its text
  connect(Check_load, &QCheckBox::clicked, this, &Form1::Check_load_Click);

  Command2 = makeButton("Command2", QStringLiteral("Find?"), twips(2160, 2760, 615, 375));
  Command2->setEnabled(false);
  connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);

  shellhtml = makeButton("shellhtml", QStringLiteral("shell to HTML frames version?"),
                         twips(120, 3240, 2655, 375));
  connect(shellhtml, &QPushButton::clicked, this, &Form1::shellhtml_Click);

  ctxtshell = makeButton("ctxtshell", QStringLiteral("HTML shell + context!?!?"),
                         twips(120, 3720, 2655, 375));
  connect(ctxtshell, &QPushButton::clicked, this, &Form1::ctxtshell_Click);

  Form_Load();
}

QPushButton* Form1::makeButton(const char* name, const QString& caption, QRect place) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  return button;
}

void Form1::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}

void Form1::reportFailedWrite(const QString& step) {
  QMessageBox box(QMessageBox::NoIcon, windowTitle(),
                  QStringLiteral("something went wrong (%1)").arg(step), QMessageBox::Ok, this);
  box.exec();
}

// A close request left by an earlier run must not close the viewer this run
// starts. A missing file is fine.
void Form1::Form_Load() { QFile::remove(kControlFile); }

// Written whether or not a viewer runs; the next start removes it.
void Form1::Form_Unload() {
  if (!write_text_file(kControlFile, {QStringLiteral("[options]"), QStringLiteral("close=1")}))
    reportFailedWrite(QStringLiteral("writeclose"));
}

// A viewer already running with the same title takes over and the new one
// ends at once, so starting it again is always safe.
void Form1::Command1_Click() {
  start_program(kViewerProgram, kViewerArguments);
  Command2->setEnabled(true);
}

void Form1::Check_load_Click() {
  if (Check_load->isChecked()) Command2->setEnabled(true);
}

void Form1::Command2_Click() {
  if (Check_load->isChecked()) Command1_Click();
  if (!write_text_file(kControlFile, {QStringLiteral("[options]"),
                                      QStringLiteral("pleasefind=") + kFindTopic}))
    reportFailedWrite(QStringLiteral("writetext"));
}

void Form1::shellhtml_Click() { shell_open(kFramePage); }

// The script is for help pages that load it and call vaskhelp() to jump to
// the context topic; the frame page is opened even when writing it failed.
void Form1::ctxtshell_Click() {
  if (!write_text_file(kContextScript,
                       {QStringLiteral("function vaskhelp() {"),
                        QStringLiteral("window.location='#") + kContextTopic +
                            QStringLiteral("';"),
                        QStringLiteral("}")}))
    reportFailedWrite(QStringLiteral("writecontext"));
  shellhtml_Click();
}
