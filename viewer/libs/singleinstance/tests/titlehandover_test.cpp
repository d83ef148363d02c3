// The title hand-over on a private X server with a window manager: a start
// with the title of a listed window hands over to it and lets go of the
// title's lock; otherwise the lock is kept until the starting window is
// listed.
#include "singleinstance/singleinstance.h"
#include "singleinstance/titlehandover.h"
#include "singleinstance/titlelock.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

using Vaskhelp::SingleInstance;
using Vaskhelp::TitleHandOver;
using Vaskhelp::TitleLock;

namespace {

// A busy machine can take a while to map a window.
constexpr int kDeadline = 20000;

// True when the title's lock is free (taken for a moment and let go again).
bool lockIsFree(const QString& title) { return TitleLock::acquire(title, 0).isHeld(); }

}  // namespace

class TitleHandOverTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir runtime_;

 private slots:
  void initTestCase() {
    QVERIFY(runtime_.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    // Before the first window: the X11 window class is taken from it.
    QCoreApplication::setApplicationName(QLatin1String(SingleInstance::windowClass));
  }

  void handsOverToTheListedWindowWithTheTitle() {
    QWidget running;
    running.setWindowTitle(QStringLiteral("Running Help"));
    running.show();
    QTRY_VERIFY_WITH_TIMEOUT(SingleInstance::isListed(&running), kDeadline);
    QWidget starting;
    starting.setWindowTitle(QStringLiteral("vaskhelp"));
    TitleHandOver handOver(&starting);
    QVERIFY(handOver.handOver(QStringLiteral("running HELP")));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &running, kDeadline);
    QVERIFY(lockIsFree(QStringLiteral("Running Help")));
  }

  void keepsTheLockUntilTheWindowIsListed() {
    const QString title = QStringLiteral("Free Title");
    QWidget starting;
    starting.setWindowTitle(QStringLiteral("vaskhelp"));
    TitleHandOver handOver(&starting);
    QVERIFY(!handOver.handOver(title));
    QVERIFY(!lockIsFree(title));
    // A window not shown is not listed: the lock stays through several checks.
    handOver.watchListing();
    QTest::qWait(5 * TitleHandOver::listingCheckIntervalMs);
    QVERIFY(!lockIsFree(title));
    starting.setWindowTitle(title);
    starting.show();
    QTRY_VERIFY_WITH_TIMEOUT(lockIsFree(title), kDeadline);
  }

  void releaseLetsGoAtOnce() {
    const QString title = QStringLiteral("Closing Title");
    QWidget starting;
    TitleHandOver handOver(&starting);
    QVERIFY(!handOver.handOver(title));
    QVERIFY(!lockIsFree(title));
    handOver.release();
    QVERIFY(lockIsFree(title));
  }
};

QTEST_MAIN(TitleHandOverTest)
#include "titlehandover_test.moc"
