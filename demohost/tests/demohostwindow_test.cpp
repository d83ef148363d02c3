// The demo host on its own: its window, the files it writes, the programs it
// starts, and its message boxes when a write fails. A stand-in viewer and a
// stand-in xdg-open record how they were called.
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QtTest>

#include <memory>

#include "demohostwindow.h"
#include "testkit.h"

namespace {

// The files are compared byte for byte, so these texts fix the section line, the key spelling and
// a CRLF after every line, the last one included.
const QByteArray kCloseRequest = "[options]\r\nclose=1\r\n";
const QByteArray kFindRequest = "[options]\r\npleasefind=Demo Appdemo1 Operation\r\n";
const QByteArray kContextScript =
    "function vaskhelp() {\r\n"
    "window.location='#Context-Sensitive_HTML_Help';\r\n"
    "}\r\n";

// Finds a control by object name and type. qFatal ends the whole run when there is none, so
// callers use the result without a null check.
template <typename T>
T* control(QWidget& form, const char* name) {
  T* widget = form.findChild<T*>(QString::fromLatin1(name));
  if (!widget) qFatal("no control %s", name);
  return widget;
}

// Looked up as QAbstractButton so that push buttons and the check box both work. A disabled button
// ignores the click, so tests enable "Find?" before using it.
void click(QWidget& form, const char* name) {
  QTest::mouseClick(control<QAbstractButton>(form, name), Qt::LeftButton);
}

}  // namespace

// Qt Test runs init and cleanup around every test function and, for those with a _data function,
// around every row. Each run therefore gets a new kit folder and a new window, while the recorder
// of opened documents is shared and only cleared. Tests drive the window through clicks and then
// look at files, recorded starts and openings, and message boxes.
class DemoHostWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { recorder_ = std::make_unique<OpenRecorder>(); }
  void init();
  void cleanup();

  void windowAndControls_data();
  void windowAndControls();
  void loadDeletesLeftOverControlFile();
  void helpStartsViewerAndEnablesFind();
  void findLoadTickEnablesFind();
  void findWritesRequest_data();
  void findWritesRequest();
  void closeWritesCloseRequestEvenWithoutViewer();
  void contextShellRewritesScriptAndOpensFramePage();
  void shellOpensFramePageOnly();
  void readOnlyKitFolderReportsEveryFailedWrite();
  void missingHelpFolderStillOpensFramePage();
  void missingViewerIsNoError();

 private:
  // How the stand-in records a start from the kit folder.
  QString viewerStart() const { return kit_->path() + QStringLiteral("[Appdemo1_Help][appdemo1.ini]"); }
  // Built by the same steps as in shellOpen, from an absolute path to a URL string, so it can be
  // compared with what the recorder holds.
  QString framePageUrl() const {
    return QUrl::fromLocalFile(kit_->path(QStringLiteral("helphtm/vaskfrm.htm"))).toString();
  }

  std::unique_ptr<OpenRecorder> recorder_;
  std::unique_ptr<KitFolder> kit_;
  std::unique_ptr<DemoHostWindow> form_;
};

// The kit folder has to come before the window, whose constructor already deletes the control file
// from the current folder. Clearing the recorder keeps openings of an earlier test out of this
// one's count.
void DemoHostWindowTest::init() {
  kit_ = std::make_unique<KitFolder>();
  QDir().mkdir(QStringLiteral("helphtm"));
  kit_->installViewerStandIn();
  recorder_->clear();
  form_ = std::make_unique<DemoHostWindow>();
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void DemoHostWindowTest::cleanup() {
  // Closing would write the close request; the tests that want it close
  // the window themselves.
  form_.reset();
  kit_.reset();
}

void DemoHostWindowTest::windowAndControls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QRect>("place");
  QTest::addColumn<bool>("enabled");
  // Twips divided by 15.
  QTest::newRow("Label1") << "Label1"
                          << "vaskhelp demo" << QRect(8, 8, 177, 25) << true;
  // The picture has no text; its empty caption is not compared with anything.
  QTest::newRow("Image1") << "Image1"
                          << "" << QRect(8, 48, 179, 126) << true;
  QTest::newRow("Command1") << "Command1"
                            << "help?" << QRect(8, 184, 41, 25) << true;
  QTest::newRow("Check_load") << "Check_load"
                              << "Find+Load" << QRect(64, 184, 73, 25) << true;
  // "Find?" is the one control that starts disabled; "help?" or a tick in "Find+Load" enables it.
  QTest::newRow("Command2") << "Command2"
                            << "Find?" << QRect(144, 184, 41, 25) << false;
  QTest::newRow("shellhtml") << "shellhtml"
                             << "shell to HTML frames version?" << QRect(8, 216, 177, 25) << true;
  QTest::newRow("ctxtshell") << "ctxtshell"
                             << "HTML shell + context!?!?" << QRect(8, 248, 177, 25) << true;
}

// Runs once for each row above, so the checks of the window itself are repeated with every
// control.
void DemoHostWindowTest::windowAndControls() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  QFETCH(QRect, place);
  QFETCH(bool, enabled);

  QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
  QCOMPARE(form_->windowTitle(), QStringLiteral("Appdemo1"));
  // 2985 / 15 = 199 and 4230 / 15 = 282.
  QCOMPARE(form_->size(), QSize(199, 282));

  QWidget* widget = control<QWidget>(*form_, name.toLatin1().constData());
  QCOMPARE(widget->geometry(), place);
  QCOMPARE(widget->isEnabled(), enabled);
  QVERIFY(widget->isVisible());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    QCOMPARE(button->text(), caption);
    // The caption is not cut off by the control's fixed size.
    int room = place.width() - 6;
    // A check box shares its width with the box itself, so the caption gets less: 73 - 6 = 67
    // pixels, minus the indicator. "help?" has 41 - 6 = 35.
    if (qobject_cast<QCheckBox*>(button))
      room -= button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button);
    QVERIFY2(button->fontMetrics().horizontalAdvance(caption) <= room, qPrintable(caption));
  }
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (name == QLatin1String("Image1")) {
      QVERIFY(!label->pixmap().isNull());
      QVERIFY(label->hasScaledContents());
    } else {
      QCOMPARE(label->text(), caption);
      QVERIFY(label->font().bold());
      QVERIFY(label->font().italic());
      // The title font starts as a copy of the 11 pixel dialog font. Setting a point size replaces
      // the pixel size; with a pixel size still in force this would give -1.
      QCOMPARE(label->font().pointSizeF(), 13.5);
    }
  }
  if (name == QLatin1String("Check_load"))
    QCOMPARE(widget->layoutDirection(), Qt::RightToLeft);  // box right of its text
}

// The window made by init did its removal before the file was there, so a second window is built
// to find it.
void DemoHostWindowTest::loadDeletesLeftOverControlFile() {
  form_.reset();
  writeBytes(QStringLiteral("appdemo1.ini"), kCloseRequest);
  DemoHostWindow form;
  QVERIFY(!QFile::exists(QStringLiteral("appdemo1.ini")));
}

void DemoHostWindowTest::helpStartsViewerAndEnablesFind() {
  click(*form_, "Command1");
  QVERIFY(control<QPushButton>(*form_, "Command2")->isEnabled());
  // The viewer is a separate process that records its start some time after the click returns,
  // hence the polling compare.
  QTRY_COMPARE(kit_->viewerStarts(), QStringList{viewerStart()});
  QVERIFY(!QFile::exists(QStringLiteral("appdemo1.ini")));
}

// The tick only ever enables "Find?". Taking it away again leaves the button enabled, and neither
// click starts a viewer.
void DemoHostWindowTest::findLoadTickEnablesFind() {
  auto* find = control<QPushButton>(*form_, "Command2");
  click(*form_, "Check_load");
  QVERIFY(control<QCheckBox>(*form_, "Check_load")->isChecked());
  QVERIFY(find->isEnabled());
  click(*form_, "Check_load");
  QVERIFY(!control<QCheckBox>(*form_, "Check_load")->isChecked());
  QVERIFY(find->isEnabled());
  QVERIFY(kit_->viewerStarts().isEmpty());
}

void DemoHostWindowTest::findWritesRequest_data() {
  QTest::addColumn<bool>("load");
  QTest::newRow("Find+Load ticked") << true;
  QTest::newRow("Find+Load not ticked") << false;
}

void DemoHostWindowTest::findWritesRequest() {
  QFETCH(bool, load);
  click(*form_, "Check_load");  // enables "Find?" without starting anything
  // The second click removes the tick but leaves "Find?" enabled, so the request can be sent
  // without a start.
  if (!load) click(*form_, "Check_load");

  // A request the viewer has not taken yet is replaced whole.
  writeBytes(QStringLiteral("appdemo1.ini"), "[options]\r\nclose=1\r\ntimer_interval=50\r\n");
  click(*form_, "Command2");
  // The click handler writes the file before it returns, so no waiting is needed here.
  QCOMPARE(readBytes(QStringLiteral("appdemo1.ini")), kFindRequest);
  if (!load) {
    // A start by "Find?" would have been recorded before this one.
    click(*form_, "Command1");
  }
  // Exactly one start is expected in both rows: from "Find?" when ticked, from "help?" when not.
  QTRY_COMPARE(kit_->viewerStarts(), QStringList{viewerStart()});
  // No temporary file is left beside the control file.
  QCOMPARE(kit_->entries(), QStringList({"appdemo1.ini", "helphtm", "vaskhelp"}));
}

// The request is written from closeEvent, whether or not a viewer was started. The next window
// must delete it, or a viewer started later would be told to close at once.
void DemoHostWindowTest::closeWritesCloseRequestEvenWithoutViewer() {
  form_->close();
  QCOMPARE(readBytes(QStringLiteral("appdemo1.ini")), kCloseRequest);
  QVERIFY(kit_->viewerStarts().isEmpty());
  DemoHostWindow next;
  QVERIFY(!QFile::exists(QStringLiteral("appdemo1.ini")));
}

void DemoHostWindowTest::contextShellRewritesScriptAndOpensFramePage() {
  click(*form_, "ctxtshell");
  QCOMPARE(readBytes(QStringLiteral("helphtm/vaskhelp.js")), kContextScript);
  // An altered script with an empty body: the second click must replace it whole, not keep it or
  // add to it.
  writeBytes(QStringLiteral("helphtm/vaskhelp.js"), "function vaskhelp() {\r\n}\r\n");
  click(*form_, "ctxtshell");
  QCOMPARE(readBytes(QStringLiteral("helphtm/vaskhelp.js")), kContextScript);
  // One opening for each of the two clicks.
  QTRY_COMPARE(recorder_->opened(), QStringList({framePageUrl(), framePageUrl()}));
}

// The plain frames button shares the opening step with the context button but must write neither
// the script nor a control file.
void DemoHostWindowTest::shellOpensFramePageOnly() {
  click(*form_, "shellhtml");
  QTRY_COMPARE(recorder_->opened(), QStringList{framePageUrl()});
  QVERIFY(!QFile::exists(QStringLiteral("helphtm/vaskhelp.js")));
  QVERIFY(!QFile::exists(QStringLiteral("appdemo1.ini")));
}

// Every write must fail and be reported by its own step name, while the starting, opening and
// closing around it still go on.
void DemoHostWindowTest::readOnlyKitFolderReportsEveryFailedWrite() {
  // An old request the viewer has not taken yet stays as it was.
  const QByteArray old = "[options]\r\npleasefind=Welcome\r\n";
  writeBytes(QStringLiteral("appdemo1.ini"), old);
  // The file itself stays writable for everyone, so writing it in place
  // would work; only the folder is read-only.
  QFile::setPermissions(QStringLiteral("appdemo1.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                            QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                            QFileDevice::ReadOther | QFileDevice::WriteOther);
  // The execute bits keep the files inside reachable by name. Without the write bits no entry can
  // be created, renamed or removed.
  const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther;
  QFile::setPermissions(QStringLiteral("helphtm"), readOnly);
  QFile::setPermissions(kit_->path(), readOnly);
  const QStringList before = kit_->entries();

  // Must exist before the clicks: a message box runs its own event loop, and the click would not
  // return until somebody answers it.
  MessageBoxAnswerer answerer;
  {
    // Folder permissions do not hold back root, so the clicks run under this guard. The block ends
    // it before the results are read.
    UnprivilegedFileAccess asUser;
    // Enables "Find?" for the next click. It writes nothing, so it adds no message to the list
    // below.
    click(*form_, "Command1");
    click(*form_, "Command2");
    click(*form_, "ctxtshell");
    form_->close();
  }
  // In the order of the clicks: the window title, then the text with the failed step in brackets.
  QCOMPARE(answerer.seen, QStringList({"Appdemo1: something went wrong (writetext)",
                                       "Appdemo1: something went wrong (writecontext)",
                                       "Appdemo1: something went wrong (writeclose)"}));
  QCOMPARE(readBytes(QStringLiteral("appdemo1.ini")), old);
  // "Find+Load" is not ticked, so "Find?" adds no second start.
  QTRY_COMPARE(kit_->viewerStarts(), QStringList{viewerStart()});
  QCOMPARE(kit_->entries(), before);
  // The frame page is opened even after the failed write of the script.
  QTRY_COMPARE(recorder_->opened(), QStringList{framePageUrl()});
}

// Writing the script must not create the missing folder. The failure is reported once, and the
// frame page is asked for all the same.
void DemoHostWindowTest::missingHelpFolderStillOpensFramePage() {
  QDir().rmdir(QStringLiteral("helphtm"));
  MessageBoxAnswerer answerer;
  click(*form_, "ctxtshell");
  QCOMPARE(answerer.seen, QStringList{"Appdemo1: something went wrong (writecontext)"});
  QVERIFY(!QFile::exists(QStringLiteral("helphtm")));
  QTRY_COMPARE(recorder_->opened(), QStringList{framePageUrl()});
}

// With "Find+Load" ticked, "Find?" first tries to start the viewer. A failed start shows no
// message box and does not keep the request from being written.
void DemoHostWindowTest::missingViewerIsNoError() {
  QFile::remove(QStringLiteral("vaskhelp"));
  MessageBoxAnswerer answerer;
  click(*form_, "Check_load");
  click(*form_, "Command2");
  QVERIFY(control<QPushButton>(*form_, "Command2")->isEnabled());
  QCOMPARE(readBytes(QStringLiteral("appdemo1.ini")), kFindRequest);
  QVERIFY(answerer.seen.isEmpty());
}

// Supplies main with an application object and runs the private slots as tests. The moc file is
// included because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(DemoHostWindowTest)
#include "demohostwindow_test.moc"
