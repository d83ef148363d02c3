// The demo host and the real viewer together, as separate processes, in a
// temporary kit folder: the host is clicked through QtTest in this process
// (and once run as its own program), the viewer is watched from outside
// through its window, its control file and its probe file.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include <signal.h>

#include <memory>

#include "demohostwindow.h"
#include "testkit.h"
#include "viewerwatch.h"

namespace {

const QString kViewerClass = QStringLiteral("vaskhelp.Tqzvask_helpf");
const QString kViewerCaption = QStringLiteral("Appdemo1 Help");
const QString kFindAnchor = QStringLiteral("#Demo_Appdemo1_Operation");
const QByteArray kCloseRequest = "[options]\r\nclose=1\r\n";

// A viewer under Xvfb with a software-rendered web engine can take a while
// to come up on a busy machine; a bound, not an expectation.
constexpr int kStartDeadlineMs = 90000;

void click(QWidget& form, const char* name) {
  auto* button = form.findChild<QAbstractButton*>(QString::fromLatin1(name));
  if (!button) qFatal("no control %s", name);
  QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

class KitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void helpStartsViewerWithItsCaption();
  void findWithLoadShowsTopicAndSecondStartHandsOver();
  void requestLeftBeforeViewerStartsIsTaken();
  void closingSampleClosesViewerWithinTwoTicks();
  void realProgramStartsAndClosesViewer();
  void realProgramClosedWithoutViewerLeavesCloseRequest();
  void contextShellOpensTheKitsFramePage();
  void helpAndVersionNeedNoDisplay_data();
  void helpAndVersionNeedNoDisplay();

 private:
  QString kit(const QString& name = QString()) const { return kit_->path(name); }
  QString viewerProgram() const { return kit(QStringLiteral("vaskhelp")); }
  QJsonObject probe() const { return readProbe(kit(QStringLiteral("probe.json"))); }
  QString probeUrl() const { return probe().value(QStringLiteral("url")).toString(); }
  QList<TopLevelWindow> viewerWindows() const { return windowsTitled(kViewerClass, kViewerCaption); }
  bool waitForViewerWindow();
  void newForm();

  std::unique_ptr<OpenRecorder> recorder_;
  std::unique_ptr<KitFolder> kit_;
  std::unique_ptr<DemoHostWindow> form_;
  QString artefacts_;
  QProcess windowManager_;
};

void KitTest::initTestCase() {
  recorder_ = std::make_unique<OpenRecorder>();
  artefacts_ = QStringLiteral(ARTEFACTS_DIR);
  QVERIFY(QDir().mkpath(artefacts_));
  qInfo("help folder used: %s", HELPHTM_SOURCE);
  // Windows are found through the window manager's list of them. When
  // several private X servers start at once, the window manager started
  // for this one can fail to connect; it is then started here once more.
  auto windowManagerRuns = [] {
    QProcess wmctrl;
    wmctrl.start(QStringLiteral("wmctrl"), {QStringLiteral("-m")});
    return wmctrl.waitForFinished(10000) && wmctrl.exitCode() == 0;
  };
  QDeadlineTimer deadline(10000);
  while (!windowManagerRuns() && !deadline.hasExpired()) QTest::qWait(100);
  if (!windowManagerRuns()) {
    qWarning("no window manager on this display: starting openbox");
    windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QTRY_VERIFY2_WITH_TIMEOUT(windowManagerRuns(), "no window manager runs on this display", 20000);
  }
  QVERIFY(QFile::exists(QStringLiteral(HELPHTM_SOURCE "/vaskhelp.idx")));
}

void KitTest::cleanupTestCase() {
  if (windowManager_.state() != QProcess::NotRunning) {
    windowManager_.terminate();
    windowManager_.waitForFinished(10000);
  }
}

void KitTest::init() {
  kit_ = std::make_unique<KitFolder>();
  kit_->copyIn(QStringLiteral(VASKHELP_PATH), QStringLiteral("vaskhelp"));
  kit_->copyIn(QStringLiteral(APPDEMO1_PATH), QStringLiteral("Appdemo1"));
  kit_->copyIn(QStringLiteral(HELPHTM_SOURCE), QStringLiteral("helphtm"));
  recorder_->clear();
  // The viewers that the host starts inherit it.
  qputenv("VASKHELP_PROBE", kit(QStringLiteral("probe.json")).toLocal8Bit());
  QVERIFY(viewerWindows().isEmpty());
}

void KitTest::newForm() {
  form_ = std::make_unique<DemoHostWindow>();
  form_->move(720, 80);  // beside the viewer, which places itself at 0,0
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void KitTest::cleanup() {
  // Closing the host asks a running viewer to close; any viewer still left
  // after that is ended so that it cannot take the next test's requests.
  if (form_ && form_->isVisible()) form_->close();
  form_.reset();
  QDeadlineTimer deadline(20000);
  while (!processesOf(viewerProgram()).isEmpty() && !deadline.hasExpired()) QTest::qWait(100);
  for (qint64 pid : processesOf(viewerProgram())) ::kill(pid_t(pid), SIGKILL);
  QTRY_VERIFY_WITH_TIMEOUT(processesOf(viewerProgram()).isEmpty(), 10000);
  QTRY_VERIFY_WITH_TIMEOUT(viewerWindows().isEmpty(), 10000);
  kit_.reset();
}

bool KitTest::waitForViewerWindow() {
  QDeadlineTimer deadline(kStartDeadlineMs);
  while (viewerWindows().isEmpty() || probe().isEmpty()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(100);
  }
  return true;
}

void KitTest::helpStartsViewerWithItsCaption() {
  newForm();
  click(*form_, "Command1");
  QVERIFY(form_->findChild<QPushButton*>(QStringLiteral("Command2"))->isEnabled());
  QVERIFY(waitForViewerWindow());

  const QList<TopLevelWindow> windows = viewerWindows();
  QCOMPARE(windows.size(), 1);
  QCOMPARE(processesOf(viewerProgram()), QList<qint64>{windows[0].pid});
  QCOMPARE(probe().value(QStringLiteral("pid")).toInteger(), windows[0].pid);
  QCOMPARE(probe().value(QStringLiteral("caption")).toString(), kViewerCaption);
  // The help file of the kit folder, from its top, and its topic list.
  QTRY_COMPARE_WITH_TIMEOUT(probeUrl(),
                            QUrl::fromLocalFile(kit(QStringLiteral("helphtm/vaskhelp.htm"))).toString(),
                            kStartDeadlineMs);
  QVERIFY(probe().value(QStringLiteral("topics")).toInt() > 0);
}

void KitTest::findWithLoadShowsTopicAndSecondStartHandsOver() {
  newForm();
  click(*form_, "Check_load");
  click(*form_, "Command2");
  QVERIFY(waitForViewerWindow());
  QTRY_VERIFY_WITH_TIMEOUT(probeUrl().endsWith(kFindAnchor), kStartDeadlineMs);
  QVERIFY(!QFile::exists(QStringLiteral("appdemo1.ini")));
  const qint64 viewer = probe().value(QStringLiteral("pid")).toInteger();
  QCOMPARE(processesOf(viewerProgram()), QList<qint64>{viewer});

  // Both windows as a person sees them, kept for a look after the run,
  // once the viewer has painted its page (the list's strip left out).
  const QList<TopLevelWindow> windows = viewerWindows();
  QCOMPARE(windows.size(), 1);
  const QRect viewerRect = windowRect(windows[0].id);
  QVERIFY(!viewerRect.isEmpty());
  QTRY_VERIFY_WITH_TIMEOUT(!isBlank(grabScreen(viewerRect.adjusted(200, 10, -30, -60))), 20000);
  const QList<QPair<QString, QRect>> shots = {
      {QStringLiteral("appdemo1.png"), QRect(form_->mapToGlobal(QPoint(0, 0)), form_->size())},
      {QStringLiteral("vaskhelp.png"), viewerRect},
      {QStringLiteral("screen.png"), form_->screen()->geometry()}};
  for (const auto& [name, rect] : shots) {
    const QString path = artefacts_ + QLatin1Char('/') + name;
    QVERIFY(grabScreen(rect).save(path, "PNG"));
    qInfo("screenshot: %s", qPrintable(path));
  }

  // Move the viewer to another topic, then ask again with Find+Load still
  // ticked: the second viewer hands over and ends, the first shows the topic.
  writeBytes(QStringLiteral("appdemo1.ini"), "[options]\r\npleasefind=Context-Sensitive HTML Help\r\n");
  QTRY_VERIFY_WITH_TIMEOUT(probeUrl().endsWith(QStringLiteral("#Context-Sensitive_HTML_Help")), 20000);
  click(*form_, "Command2");
  QTRY_VERIFY_WITH_TIMEOUT(probeUrl().endsWith(kFindAnchor), 20000);
  QTRY_COMPARE_WITH_TIMEOUT(processesOf(viewerProgram()), QList<qint64>{viewer}, kStartDeadlineMs);
  QCOMPARE(viewerWindows().size(), 1);
  QTRY_COMPARE(probe().value(QStringLiteral("pid")).toInteger(), viewer);
}

void KitTest::requestLeftBeforeViewerStartsIsTaken() {
  newForm();
  click(*form_, "Check_load");  // tick and untick: "Find?" stays enabled
  click(*form_, "Check_load");
  click(*form_, "Command2");
  QVERIFY(QFile::exists(QStringLiteral("appdemo1.ini")));
  QVERIFY(processesOf(viewerProgram()).isEmpty());

  click(*form_, "Command1");
  QVERIFY(waitForViewerWindow());
  QTRY_VERIFY_WITH_TIMEOUT(probeUrl().endsWith(kFindAnchor), kStartDeadlineMs);
  QVERIFY(!QFile::exists(QStringLiteral("appdemo1.ini")));
}

void KitTest::closingSampleClosesViewerWithinTwoTicks() {
  newForm();
  click(*form_, "Command1");
  QVERIFY(waitForViewerWindow());
  const int interval = probe().value(QStringLiteral("interval")).toInt();
  QCOMPARE(interval, 1000);

  form_->close();
  // The viewer takes the request on its next tick and closes on the one
  // after; the margin only absorbs a busy machine.
  QTRY_VERIFY_WITH_TIMEOUT(viewerWindows().isEmpty(), 2 * interval + 3000);
  QVERIFY(!QFile::exists(QStringLiteral("appdemo1.ini")));
  QTRY_VERIFY_WITH_TIMEOUT(processesOf(viewerProgram()).isEmpty(), 20000);
}

void KitTest::realProgramStartsAndClosesViewer() {
  writeBytes(QStringLiteral("appdemo1.ini"), kCloseRequest);  // left by an earlier run
  QProcess host;
  host.setWorkingDirectory(kit());
  host.start(kit(QStringLiteral("Appdemo1")), {});
  QVERIFY(host.waitForStarted());
  QTRY_COMPARE_WITH_TIMEOUT(
      windowsTitled(QStringLiteral("Appdemo1.Appdemo1"), QStringLiteral("Appdemo1")).size(), 1, 20000);
  const TopLevelWindow window =
      windowsTitled(QStringLiteral("Appdemo1.Appdemo1"), QStringLiteral("Appdemo1"))[0];
  QCOMPARE(window.pid, host.processId());
  QVERIFY(!QFile::exists(QStringLiteral("appdemo1.ini")));

  // "help?" sits at 8,184 and is 41 x 25 pixels.
  QCOMPARE(QProcess::execute(
               QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window.id),
                QStringLiteral("28"), QStringLiteral("196"), QStringLiteral("click"), QStringLiteral("1")}),
           0);
  QVERIFY(waitForViewerWindow());
  QCOMPARE(probe().value(QStringLiteral("caption")).toString(), kViewerCaption);

  QCOMPARE(QProcess::execute(QStringLiteral("wmctrl"),
                             {QStringLiteral("-i"), QStringLiteral("-c"), QString::number(window.id)}),
           0);
  QVERIFY(host.waitForFinished(20000));
  QCOMPARE(host.exitStatus(), QProcess::NormalExit);
  QCOMPARE(host.exitCode(), 0);
  QTRY_VERIFY_WITH_TIMEOUT(viewerWindows().isEmpty(), 20000);
  QVERIFY(!QFile::exists(QStringLiteral("appdemo1.ini")));
}

void KitTest::realProgramClosedWithoutViewerLeavesCloseRequest() {
  for (int run = 0; run < 2; ++run) {
    QProcess host;
    host.setWorkingDirectory(kit());
    host.start(kit(QStringLiteral("Appdemo1")), {});
    QVERIFY(host.waitForStarted());
    QList<TopLevelWindow> windows;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(windows = windowsTitled(QStringLiteral("Appdemo1.Appdemo1"), QStringLiteral("Appdemo1"))).isEmpty(),
        20000);
    // Each start removes the close request the run before left.
    QVERIFY(!QFile::exists(QStringLiteral("appdemo1.ini")));
    QCOMPARE(QProcess::execute(QStringLiteral("wmctrl"),
                               {QStringLiteral("-i"), QStringLiteral("-c"), QString::number(windows[0].id)}),
             0);
    QVERIFY(host.waitForFinished(20000));
    QCOMPARE(readBytes(QStringLiteral("appdemo1.ini")), kCloseRequest);
  }
  QVERIFY(processesOf(viewerProgram()).isEmpty());
}

void KitTest::contextShellOpensTheKitsFramePage() {
  newForm();
  click(*form_, "ctxtshell");
  QCOMPARE(readBytes(QStringLiteral("helphtm/vaskhelp.js")),
           QByteArray("function vaskhelp() {\r\nwindow.location='#Context-Sensitive_HTML_Help';\r\n}\r\n"));
  QTRY_COMPARE(recorder_->opened().size(), 1);
  const QUrl opened(recorder_->opened()[0]);
  QCOMPARE(opened.toLocalFile(), kit(QStringLiteral("helphtm/vaskfrm.htm")));
  QVERIFY(readBytes(opened.toLocalFile()).contains("<frameset"));
}

void KitTest::helpAndVersionNeedNoDisplay_data() {
  QTest::addColumn<QString>("option");
  QTest::addColumn<QString>("answer");
  QTest::newRow("help") << "--help"
                        << "usage: Appdemo1 (run it with the kit folder as the current folder)\n";
  QTest::newRow("version") << "--version"
                           << "Appdemo1 " KIT_VERSION "\n";
}

// --help and --version answer on standard output before any window.
void KitTest::helpAndVersionNeedNoDisplay() {
  QFETCH(QString, option);
  QFETCH(QString, answer);
  QProcess host;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  host.setProcessEnvironment(env);
  host.setWorkingDirectory(kit());
  host.start(kit(QStringLiteral("Appdemo1")), {option});
  QVERIFY(host.waitForFinished(20000));
  QCOMPARE(host.exitStatus(), QProcess::NormalExit);
  QCOMPARE(host.exitCode(), 0);
  QCOMPARE(QString::fromUtf8(host.readAllStandardOutput()), answer);
  QVERIFY(!QFile::exists(QStringLiteral("appdemo1.ini")));
}

QTEST_MAIN(KitTest)
#include "kit_test.moc"
