// The search row on its own, beside a web view with the fixture help (QtTest,
// under Xvfb): "search" and Enter search, the result label and its clearing,
// Stop and Esc, and the focus for Ctrl+F.
#include "browser/helppage.h"
#include "pagesearch/pagesearch.h"
#include "ui/searchbar.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QtTest>

#include "ui/tests/windowtesthelpers.h"

#include <memory>

using Vaskhelp::HelpPage;
using Vaskhelp::PageSearch;
using Vaskhelp::SearchBar;

using WindowTest::kDeadline;

namespace {

// Below zero, so it can't be mistaken for a hit count: a search that ran and found nothing gives
// 0.
constexpr int kNoSearch = -2;  // the search ended before it searched

}  // namespace

// Drives a real SearchBar through its child controls, with a HelpPage on a live web view behind
// it. The expected counts rest on the fixture page, where "needle" is found 5 times in a full
// search.
class SearchBarTest : public QObject {
  Q_OBJECT

 private:
  // The layout makes the view and the bar children of this window, so bar_ is valid only from
  // init() to cleanup().
  std::unique_ptr<QWidget> window_;
  HelpPage* page_ = nullptr;
  SearchBar* bar_ = nullptr;

  template <class T>
  T* control(const char* name) const {
    return WindowTest::control<T>(bar_, name);
  }
  QLineEdit* edit() const { return control<QLineEdit>("Edit1"); }
  QPushButton* stopButton() const { return control<QPushButton>("BitBtn_Cancel"); }

  // Starts a search by the button or Enter and waits for its end; the
  // result, or kNoSearch when it ended before searching.
  int search(const QString& text, bool byEnter) {
    edit()->setText(text);
    // The spy must exist before the click or key, because finished may already be emitted while
    // that event is handled.
    QSignalSpy done(bar_, &SearchBar::finished);
    if (byEnter)
      QTest::keyClick(edit(), Qt::Key_Return);
    else
      QTest::mouseClick(control<QPushButton>("Button_search"), Qt::LeftButton);
    // A visible Stop button is the sign that a search is under way. Without it there is nothing to
    // wait for, so blank text returns at once instead of using up the deadline.
    if (done.isEmpty() && !stopButton()->isVisible()) return kNoSearch;
    // A search that outlasts the deadline gives kNoSearch too, which fails the tests that expect a
    // count.
    if (done.isEmpty() && !done.wait(kDeadline)) return kNoSearch;
    return done.first().first().toInt();
  }

 private slots:
  // QtTest runs this before each test and each data row, so no label, text or stop carries over
  // from one to the next.
  void init() {
    window_ = std::make_unique<QWidget>();
    auto* view = new QWebEngineView(window_.get());
    page_ = new HelpPage(view, window_.get());
    bar_ = new SearchBar(page_, window_.get());
    auto* layout = new QVBoxLayout(window_.get());
    layout->addWidget(view, 1);
    layout->addWidget(bar_);
    // The page from its top before each search, as the window shows it.
    connect(bar_, &SearchBar::freshPageRequested, page_, [this] { page_->showAnchor(QString()); });
    window_->resize(640, 480);
    window_->show();
    // The window has to be active, or the focus check in focusEditSelectsTheText() would find no
    // focus widget.
    QVERIFY(QTest::qWaitForWindowActive(window_.get(), kDeadline));
    page_->setHelpFile(QStringLiteral(VIEWER_FIXTURE "/helphtm/vaskhelp.htm"));
    QSignalSpy loaded(page_, &HelpPage::loadFinished);
    page_->showAnchor(QString());
    // Searches need the loaded page; if this fails, QtTest skips the test itself.
    QVERIFY(loaded.wait(kDeadline));
  }
  void cleanup() { window_.reset(); }

  void startsWithItsControls() {
    QCOMPARE(bar_->resultText(), QStringLiteral("Label_search"));
    QVERIFY(!stopButton()->isVisible());
    QCOMPARE(control<QPushButton>("Button_search")->text(), QStringLiteral("search"));
    QCOMPARE(stopButton()->text(), QStringLiteral("Stop"));
    bar_->clearResult();
    QVERIFY(bar_->resultText().isEmpty());
  }

  void searchesByButtonAndEnter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("label");
    QTest::newRow("hits by the button") << "needle" << false << 5 << "5 found";
    QTest::newRow("hits by Enter, any case") << "NEEDLE" << true << 5 << "5 found";
    QTest::newRow("no hit") << "no such words" << false << 0 << "not found";
    // Blank and empty text leave the label empty, unlike a search without hits, which says "not
    // found".
    QTest::newRow("one blank") << " " << false << kNoSearch << "";
    QTest::newRow("empty, by Enter") << "" << true << kNoSearch << "";
  }
  void searchesByButtonAndEnter() {
    QFETCH(QString, text);
    QFETCH(bool, byEnter);
    QFETCH(int, result);
    QFETCH(QString, label);
    QSignalSpy freshPage(bar_, &SearchBar::freshPageRequested);
    QCOMPARE(search(text, byEnter), result);
    // Every search, even one that ends before searching, shows the page
    // afresh first.
    QCOMPARE(freshPage.count(), 1);
    QCOMPARE(bar_->resultText(), label);
    QVERIFY(!stopButton()->isVisible());
  }

  void everyKeyInTheBoxClearsTheResult() {
    QCOMPARE(search(QStringLiteral("needle"), false), 5);
    QCOMPARE(bar_->resultText(), QStringLiteral("5 found"));
    QTest::keyClick(edit(), Qt::Key_A);
    QVERIFY(bar_->resultText().isEmpty());
  }

  void stopsAtTheThirdHit_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Stop") << false;
    QTest::newRow("Esc in the window") << true;
  }
  void stopsAtTheThirdHit() {
    QFETCH(bool, byEscape);
    auto* pageSearch = bar_->findChild<PageSearch*>(QStringLiteral("pageSearch"));
    QVERIFY(pageSearch);
    // The stop comes from inside the third hitCounted, while search() waits for the end. Counts 1
    // and 2 return early, so the result is 3 instead of the full 5.
    connect(pageSearch, &PageSearch::hitCounted, this, [this, byEscape](int count) {
      if (count != 3) return;
      QVERIFY(stopButton()->isVisible());
      if (byEscape)
        QTest::keyClick(window_.get(), Qt::Key_Escape);
      else
        QTest::mouseClick(stopButton(), Qt::LeftButton);
    });
    QCOMPARE(search(QStringLiteral("needle"), false), 3);
    QCOMPARE(bar_->resultText(), QStringLiteral("3 found"));
    // Esc with no search under way does nothing.
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    QCOMPARE(bar_->resultText(), QStringLiteral("3 found"));
  }

  // A stop with no search running must not cut short the next one, which still counts all 5.
  void stopBeforeASearchIsForgotten() {
    bar_->stop();
    QCOMPARE(search(QStringLiteral("needle"), false), 5);
  }

  void focusEditSelectsTheText() {
    edit()->setText(QStringLiteral("needle"));
    // Takes the focus away from the box first, so the check below proves that focusEdit() brought
    // it back.
    control<QPushButton>("Button_search")->setFocus();
    QVERIFY(edit()->selectedText().isEmpty());
    bar_->focusEdit();
    QCOMPARE(QApplication::focusWidget(), edit());
    QCOMPARE(edit()->selectedText(), QStringLiteral("needle"));
  }
};

QTEST_MAIN(SearchBarTest)
#include "searchbar_test.moc"
