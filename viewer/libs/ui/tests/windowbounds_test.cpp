// The window's bounds on a private X server with a window manager (QtTest):
// bounds asked for before the frame is known end up as the outer window's,
// a negative value keeps the current one, the screen and the smallest size
// (frame included) limit the size.
#include "ui/windowbounds.h"

#include <QScreen>
#include <QWidget>
#include <QtTest>

#include <memory>

using Vaskhelp::WindowBounds;

namespace {

constexpr int kDeadline = 20000;
constexpr QSize kSmallestOuterSize(500, 350);

QSize frameOf(const QWidget& window) { return window.frameGeometry().size() - window.geometry().size(); }

}  // namespace

class WindowBoundsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QWidget> window_;
  WindowBounds* bounds_ = nullptr;

  // Shows the window and waits until the window manager has framed it and
  // the bounds know the frame.
  void showFramed() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get(), kDeadline));
    bounds_->watchFrame();
    QTRY_VERIFY_WITH_TIMEOUT(!frameOf(*window_).isNull(), kDeadline);
    QTRY_COMPARE_WITH_TIMEOUT(window_->minimumSize(), kSmallestOuterSize - frameOf(*window_), kDeadline);
  }

 private slots:
  void init() {
    window_ = std::make_unique<QWidget>();
    window_->resize(647, 466);
    bounds_ = new WindowBounds(window_.get());
  }
  void cleanup() { window_.reset(); }

  void smallestSizeBeforeTheFrameIsKnown() { QCOMPARE(window_->minimumSize(), kSmallestOuterSize); }

  // Bounds asked for before the show are the outer window's once the frame
  // is known.
  void boundsBeforeTheFrameGoToTheOuterWindow() {
    bounds_->apply(100, 50, 400, 600);
    showFramed();
    QTRY_COMPARE_WITH_TIMEOUT(window_->frameGeometry(), QRect(50, 100, 600, 400), kDeadline);
  }

  void boundsAfterTheFrameIsKnown_data() {
    QTest::addColumn<QList<int>>("asked");  // top, left, height, width
    QTest::addColumn<QRect>("outer");
    QTest::newRow("all four") << QList<int>{120, 30, 450, 700} << QRect(30, 120, 700, 450);
    QTest::newRow("left only") << QList<int>{-1, 200, -1, -1} << QRect(200, 10, 640, 480);
    QTest::newRow("height only") << QList<int>{-5, -1, 500, -3} << QRect(20, 10, 640, 500);
    QTest::newRow("below the smallest size") << QList<int>{-1, -1, 10, 10} << QRect(20, 10, 500, 350);
  }
  void boundsAfterTheFrameIsKnown() {
    QFETCH(QList<int>, asked);
    QFETCH(QRect, outer);
    showFramed();
    bounds_->apply(10, 20, 480, 640);
    QTRY_COMPARE_WITH_TIMEOUT(window_->frameGeometry(), QRect(20, 10, 640, 480), kDeadline);
    bounds_->apply(asked[0], asked[1], asked[2], asked[3]);
    QTRY_COMPARE_WITH_TIMEOUT(window_->frameGeometry(), outer, kDeadline);
  }

  void noLargerThanTheScreen() {
    showFramed();
    bounds_->apply(0, 0, 100000, 100000);
    const QSize available = window_->screen()->availableGeometry().size();
    QTRY_COMPARE_WITH_TIMEOUT(window_->frameGeometry().size(), available, kDeadline);
  }
};

QTEST_MAIN(WindowBoundsTest)
#include "windowbounds_test.moc"
