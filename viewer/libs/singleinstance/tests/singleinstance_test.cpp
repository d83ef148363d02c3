// The hand-over between viewer windows, on a private X server with a window
// manager: this process's windows carry the viewer's window class.
#include "singleinstance/singleinstance.h"

#include <QApplication>
#include <QWidget>
#include <QtTest>

#include <memory>

using Vaskhelp::SingleInstance;

namespace {

// A busy machine can take a while to map a window.
constexpr int kDeadline = 20000;

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QWidget> first_;
  std::unique_ptr<QWidget> second_;

  static std::unique_ptr<QWidget> window(const QString& caption, int x) {
    auto w = std::make_unique<QWidget>();
    w->setWindowTitle(caption);
    w->setGeometry(x, 40, 300, 200);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get(), kDeadline)) return nullptr;
    return w;
  }

 private slots:
  void initTestCase() {
    // Before the first window: the X11 window class is taken from it.
    QCoreApplication::setApplicationName(QLatin1String(SingleInstance::windowClass));
    first_ = window(QStringLiteral("Handover Test"), 20);
    second_ = window(QStringLiteral("Other Title"), 400);
    QVERIFY(first_ && second_);
  }
  void cleanupTestCase() {
    first_.reset();
    second_.reset();
  }

  void bringsAWindowToFront() {
    for (QWidget* w : {second_.get(), first_.get(), second_.get()}) {
      SingleInstance::bringToFront(w);
      QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), w, kDeadline);
    }
  }

  void handsOverToTheWindowWithTheCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("found");
    QTest::newRow("same caption") << "Handover Test" << true;
    QTest::newRow("other letter case") << "handover TEST" << true;
    QTest::newRow("part of a caption") << "Handover" << false;
    QTest::newRow("no such caption") << "No Such Title" << false;
  }
  void handsOverToTheWindowWithTheCaption() {
    QFETCH(QString, caption);
    QFETCH(bool, found);
    SingleInstance::bringToFront(second_.get());
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), second_.get(), kDeadline);
    QCOMPARE(SingleInstance::handOver(caption), found);
    if (found)
      QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), first_.get(), kDeadline);
    else
      QCOMPARE(QApplication::activeWindow(), second_.get());
  }

  // A window is listed once shown and mapped; one never shown is not.
  void listsShownWindowsOnly() {
    QTRY_VERIFY_WITH_TIMEOUT(SingleInstance::isListed(first_.get()), kDeadline);
    QWidget hidden;
    hidden.setWindowTitle(QStringLiteral("Handover Test"));
    hidden.winId();  // an X window, never mapped
    QVERIFY(!SingleInstance::isListed(&hidden));
  }
};

QTEST_MAIN(SingleInstanceTest)
#include "singleinstance_test.moc"
