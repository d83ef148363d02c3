// One viewer per title whatever the window manager does: two viewers of one
// title started 150 ms apart while the window manager is held still
// (SIGSTOP), so that neither window is ever listed, leave one viewer; the
// other hands over and ends normally. The real program, as its own
// processes, on a private X server (scripts/with-xvfb, which names its
// window manager's process in WITH_XVFB_WM_PID). Five pairs in a round;
// VASKHELP_RACE_ROUNDS rounds (default 1).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <signal.h>

namespace {

// A viewer under Xvfb with a software-rendered web engine can take a while
// to come up on a busy machine: a bound, not an expectation.
constexpr int kDeadline = 60000;
constexpr int kPairsPerRound = 5;
constexpr unsigned long kApartMs = 150;

}  // namespace

class HandOverProcessTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    bool ok = false;
    windowManager_ = qEnvironmentVariable("WITH_XVFB_WM_PID").toLongLong(&ok);
    if (!ok || windowManager_ <= 0) QSKIP("no window manager to hold still (run under scripts/with-xvfb)");
    // A program folder of its own: the viewer beside the fixture help.
    QVERIFY(dir_.isValid());
    program_ = dir_.filePath(QStringLiteral("vaskhelp"));
    QVERIFY(QFile::copy(QStringLiteral(VASKHELP_BINARY), program_));
    QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("helphtm"))));
    for (const char* name : {"vaskhelp.htm", "vaskhelp.idx", "vaskhelp.num"})
      QVERIFY(QFile::copy(QStringLiteral(VIEWER_FIXTURE "/helphtm/") + QLatin1String(name),
                          dir_.filePath(QStringLiteral("helphtm/")) + QLatin1String(name)));
  }
  void cleanup() { holdWindowManager(false); }

  void startsApartWithTheWindowManagerStillLeaveOneViewer() {
    const int rounds = qEnvironmentVariableIsSet("VASKHELP_RACE_ROUNDS")
                           ? qEnvironmentVariableIntValue("VASKHELP_RACE_ROUNDS")
                           : 1;
    int pairs = 0;
    for (int round = 0; round < rounds; ++round) {
      holdWindowManager(true);
      for (int pair = 0; pair < kPairsPerRound; ++pair) {
        const QString title = QStringLiteral("Race_%1_%2").arg(round).arg(pair);
        QProcess first, second;
        for (QProcess* viewer : {&first, &second}) viewer->setWorkingDirectory(dir_.path());
        first.start(program_, {title, QStringLiteral("race.ini")});
        QThread::msleep(kApartMs);
        second.start(program_, {title.toUpper(), QStringLiteral("race.ini")});
        QVERIFY(first.waitForStarted() && second.waitForStarted());
        auto running = [&] {
          return int(first.state() != QProcess::NotRunning) + int(second.state() != QProcess::NotRunning);
        };
        QTRY_COMPARE_WITH_TIMEOUT(running(), 1, kDeadline);
        // The one that ended did so normally, having handed over; the other
        // stays.
        QProcess& ended = first.state() == QProcess::NotRunning ? first : second;
        QProcess& stays = &ended == &first ? second : first;
        QCOMPARE(ended.exitStatus(), QProcess::NormalExit);
        QCOMPARE(ended.exitCode(), 0);
        QTest::qWait(500);
        QCOMPARE(stays.state(), QProcess::Running);
        stays.kill();
        stays.waitForFinished(10000);
        ++pairs;
      }
      holdWindowManager(false);
    }
    qInfo("%d pairs of starts %lu ms apart, each left one viewer", pairs, kApartMs);
  }

 private:
  void holdWindowManager(bool still) {
    if (windowManager_ > 0) ::kill(pid_t(windowManager_), still ? SIGSTOP : SIGCONT);
  }

  QTemporaryDir dir_;
  QString program_;
  qint64 windowManager_ = 0;
};

QTEST_MAIN(HandOverProcessTest)
#include "handover_process_test.moc"
