// The page search on its own, in a web view on a private X server.
#include "pagesearch/pagesearch.h"

#include "browser/helppage.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

using Vaskhelp::HelpPage;
using Vaskhelp::PageSearch;

namespace {

constexpr int kDeadline = 20000;

const QByteArray kPage =
    "<html><head><title>Search test</title></head><body>\n"
    "<p>a needle, a NEEDLE and a nee<b>dle</b> across a change of style</p>\n"
    "<pre>two  needle  blanks</pre><p>not a need le</p>\n"
    "</body></html>\n";

}  // namespace

class PageSearchTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::unique_ptr<QWebEngineView> view_;
  std::unique_ptr<HelpPage> page_;
  std::unique_ptr<PageSearch> search_;

  int marks() { return page_->runScript(PageSearch::markCountScript()).toInt(); }

 private slots:
  void initTestCase() {
    QFile file(dir_.filePath(QStringLiteral("page.htm")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kPage);
  }
  void init() {
    view_ = std::make_unique<QWebEngineView>();
    view_->resize(600, 400);
    view_->show();
    page_ = std::make_unique<HelpPage>(view_.get());
    search_ = std::make_unique<PageSearch>(page_.get());
    page_->setHelpFile(dir_.filePath(QStringLiteral("page.htm")));
    QSignalSpy loaded(page_.get(), &HelpPage::loadFinished);
    page_->showAnchor(QString());
    QVERIFY(loaded.wait(kDeadline));
  }
  void cleanup() {
    search_.reset();
    page_.reset();
    view_.reset();
  }

  void marksEveryHitInDocumentOrder() {
    QSignalSpy hits(search_.get(), &PageSearch::hitCounted);
    QCOMPARE(search_->highlightAll(QStringLiteral("needle")), 4);
    QCOMPARE(hits.count(), 4);
    QCOMPARE(hits.last()[0].toInt(), 4);
    QCOMPARE(marks(), 4);
    const QString open = QStringLiteral("<span style=\"color:white; background-color: red;\">");
    QCOMPARE(page_->runScript(QStringLiteral("Array.from(document.querySelectorAll('span'), s => s.outerHTML)")).toStringList(),
             (QStringList{open + "needle</span>", open + "NEEDLE</span>", open + "nee<b>dle</b></span>",
                          open + "needle</span>"}));
  }

  void textAsThePageShowsIt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hits");
    QTest::newRow("across a comma") << "needle, a" << 1;
    QTest::newRow("white space inside pre kept") << "two  needle" << 1;
    QTest::newRow("white space inside pre not collapsed") << "two needle" << 0;
    QTest::newRow("no such text") << "haystack" << 0;
    QTest::newRow("code is data") << "\"); document.title='pwned'; (\"" << 0;
  }
  void textAsThePageShowsIt() {
    QFETCH(QString, text);
    QFETCH(int, hits);
    QCOMPARE(search_->highlightAll(text), hits);
    QCOMPARE(marks(), hits);
    QCOMPARE(page_->runScript(QStringLiteral("document.title")).toString(), QStringLiteral("Search test"));
  }

  // A stop request ends the search at the next hit: counted, not marked.
  void stopsAtTheNextHit() {
    connect(search_.get(), &PageSearch::hitCounted, this, [this](int count) {
      if (count == 2) search_->requestStop();
    });
    QCOMPARE(search_->highlightAll(QStringLiteral("needle")), 2);
    QCOMPARE(marks(), 1);
    QVERIFY(search_->isStopRequested());
    search_->clearStopRequest();
    QVERIFY(!search_->isStopRequested());
  }

  void nothingShownFindsNothing() {
    QWebEngineView empty;
    HelpPage page(&empty);
    PageSearch search(&page);
    QCOMPARE(search.highlightAll(QStringLiteral("needle")), 0);
  }

  // run: the text is read after the wait; a help file still loading is
  // waited for.
  void runWaitsAndReadsTheTextAfterTheWait() {
    QString text = QStringLiteral("not yet");
    int reads = 0;
    QTimer::singleShot(100, this, [&text] { text = QStringLiteral("NEEDLE"); });
    page_->showAnchor(QString());
    QVERIFY(page_->isLoading());
    const int result = search_->run([&] {
      ++reads;
      return text;
    });
    QCOMPARE(result, 4);
    QCOMPARE(reads, 1);
    QVERIFY(!page_->isLoading());
  }
};

QTEST_MAIN(PageSearchTest)
#include "pagesearch_test.moc"
