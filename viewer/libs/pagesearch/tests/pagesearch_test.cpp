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

// The marks a reader can see: laid out, visible, with text.
const QString kVisibleMarksScript = QStringLiteral(
    "Array.from(document.querySelectorAll('span[style=\"color:white; background-color: red;\"]'))"
    ".filter(s => s.getClientRects().length > 0 && getComputedStyle(s).visibility === 'visible' && "
    "s.innerText.length > 0).length");
// The page's SVG as it stands.
const QString kSvgScript =
    QStringLiteral("Array.from(document.querySelectorAll('svg'), s => s.outerHTML).join('')");

}  // namespace

class PageSearchTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::unique_ptr<QWebEngineView> view_;
  std::unique_ptr<HelpPage> page_;
  std::unique_ptr<PageSearch> search_;

  int marks() { return page_->runScript(PageSearch::markCountScript()).toInt(); }
  QString bodyText() { return page_->runScript(QStringLiteral("document.body.textContent")).toString(); }
  // The texts of the marks, in document order.
  QStringList markTexts() {
    return page_
        ->runScript(QStringLiteral("Array.from(document.querySelectorAll('span[style=\"color:white; "
                                   "background-color: red;\"]'), s => s.textContent)"))
        .toStringList();
  }
  // Shows a page with the given body (UTF-8).
  bool showBody(const QByteArray& body) {
    QFile file(dir_.filePath(QStringLiteral("case.htm")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    file.write("<html><head><meta charset=\"utf-8\"><title>Case</title></head><body>" + body +
               "</body></html>\n");
    file.close();
    page_->setHelpFile(file.fileName());
    QSignalSpy loaded(page_.get(), &HelpPage::loadFinished);
    page_->showAnchor(QString());
    return loaded.wait(kDeadline);
  }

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
    QCOMPARE(
        page_->runScript(QStringLiteral("Array.from(document.querySelectorAll('span'), s => s.outerHTML)"))
            .toStringList(),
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

  // Hits lie in the text as shown, one block at a time: no hit spans two
  // blocks, text not shown is neither counted nor marked, SVG text is left
  // where it is drawn. Every mark is one a reader sees; the text of the page
  // stays the same, and a search without hits changes nothing.
  void renderedTextPerBlock_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hits");
    QTest::newRow("heading into paragraph") << "<h2>Alpha omega</h2><p>beta gamma</p>"
                                            << "omega beta" << 0;
    QTest::newRow("heading into paragraph, no blank") << "<h2>Alpha omega</h2><p>beta gamma</p>"
                                                      << "omegabeta" << 0;
    QTest::newRow("list items") << "<ul><li>one two</li><li>three</li></ul>"
                                << "two three" << 0;
    QTest::newRow("table cells") << "<table><tr><td>left</td><td>right</td></tr></table>"
                                 << "leftright" << 0;
    QTest::newRow("line break") << "<p>first<br>second</p>"
                                << "first second" << 0;
    QTest::newRow("into a nested block") << "<div>outer <p>inner</p> tail</div>"
                                         << "outer inner" << 0;
    QTest::newRow("out of a nested block") << "<div>outer <p>inner</p> tail</div>"
                                           << "inner tail" << 0;
    QTest::newRow("inline block") << "<p>quo<span style=\"display:inline-block\">kka</span></p>"
                                  << "quokka" << 0;
    QTest::newRow("within a block") << "<h2>Alpha omega</h2><p>beta gamma</p>"
                                    << "alpha omega" << 1;
    QTest::newRow("across inline elements") << "<p>quo<b>k</b><i>k<a href=\"#x\">a</a></i> jumps</p>"
                                            << "quokka jumps" << 1;
    QTest::newRow("white space as shown") << "<p>the\n   quokka\t jumps</p>"
                                          << "the quokka jumps" << 1;
    QTest::newRow("display none")
        << "<p>quokka <span style=\"display:none\">quokka</span></p><p hidden>quokka</p>"
        << "quokka" << 1;
    QTest::newRow("display none inside a word") << "<p>quo<span style=\"display:none\">xx</span>kka</p>"
                                                << "quokka" << 1;
    QTest::newRow("visibility hidden") << "<p style=\"visibility:hidden\">quokka</p><p>quokka</p>"
                                       << "quokka" << 1;
    QTest::newRow("visible inside hidden")
        << "<div style=\"visibility:hidden\">quokka <span style=\"visibility:visible\">quokka</span></div>"
        << "quokka" << 1;
    QTest::newRow("hidden part of a text") << "<p>quo<span style=\"visibility:hidden\">kka</span></p>"
                                           << "quokka" << 0;
    QTest::newRow("inline svg")
        << "<p>quokka</p><svg width=\"200\" height=\"40\"><text x=\"0\" y=\"20\">quokka</text></svg>"
        << "quokka" << 1;
  }
  void renderedTextPerBlock() {
    QFETCH(QString, body);
    QFETCH(QString, text);
    QFETCH(int, hits);
    QFile file(dir_.filePath(QStringLiteral("case.htm")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><head><title>Case</title></head><body>" + body.toUtf8() + "</body></html>\n");
    file.close();
    page_->setHelpFile(file.fileName());
    QSignalSpy loaded(page_.get(), &HelpPage::loadFinished);
    page_->showAnchor(QString());
    QVERIFY(loaded.wait(kDeadline));
    const QString before = page_->runScript(QStringLiteral("document.body.innerHTML")).toString();
    const QString svgBefore = page_->runScript(kSvgScript).toString();
    const QString textBefore = page_->runScript(QStringLiteral("document.body.textContent")).toString();

    QCOMPARE(search_->highlightAll(text), hits);
    QCOMPARE(marks(), hits);
    QCOMPARE(page_->runScript(kVisibleMarksScript).toInt(), hits);
    QCOMPARE(page_->runScript(kSvgScript).toString(), svgBefore);
    QCOMPARE(page_->runScript(QStringLiteral("document.body.textContent")).toString(), textBefore);
    if (hits == 0) QCOMPARE(page_->runScript(QStringLiteral("document.body.innerHTML")).toString(), before);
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

  // Straight and curly quotes, single and double, are one letter to the
  // search, and so are the blank and the non-breaking space: a reader types
  // what the page shows with the keys at hand.
  void quotesAndBlanksAsTheReaderTypesThem_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("marked");
    const QStringList dont{QStringLiteral("Don\u2019t"), QStringLiteral("don't"),
                           QStringLiteral("DON\u2018T")};
    QTest::newRow("straight apostrophe") << "don't" << dont;
    QTest::newRow("curly apostrophe") << QStringLiteral("Don\u2019t") << dont;
    QTest::newRow("curly opening quote") << QStringLiteral("don\u2018t") << dont;
    QTest::newRow("straight double quotes")
        << "\"done\""
        << QStringList{QStringLiteral("\u201cdone\u201d"), "\"done\"", QStringLiteral("\u201edone\u201c")};
    QTest::newRow("curly double quotes")
        << QStringLiteral("\u201cdone\u201d")
        << QStringList{QStringLiteral("\u201cdone\u201d"), "\"done\"", QStringLiteral("\u201edone\u201c")};
    QTest::newRow("single is not double") << "'done'" << QStringList{};
    QTest::newRow("blank for a non-breaking space")
        << "10 MB" << QStringList{QStringLiteral("10\u00a0MB"), "10 MB"};
    QTest::newRow("non-breaking space for a blank")
        << QStringLiteral("10\u00a0mb") << QStringList{QStringLiteral("10\u00a0MB"), "10 MB"};
  }
  void quotesAndBlanksAsTheReaderTypesThem() {
    QFETCH(QString, text);
    QFETCH(QStringList, marked);
    // As a groomer writes them (&#146; is shown as U+2019), as entities, as
    // characters.
    QVERIFY(
        showBody("<p>Don&#146;t and don't, DON&lsquo;T.</p>"
                 "<p>echo &#147;done&#148;; echo \"done\"; &bdquo;done\xe2\x80\x9c</p>"
                 "<p>10&nbsp;MB or 10 MB</p>"));
    const QString textBefore = bodyText();
    QCOMPARE(search_->highlightAll(text), marked.size());
    QCOMPARE(markTexts(), marked);
    QCOMPARE(bodyText(), textBefore);
  }

  // Many hits in one block: every hit is marked, in order, around its own
  // text, with the page's text unchanged, in a paragraph (some hits across
  // a change of style, some next to each other) and in preformatted text.
  void manyHitsInOneBlock() {
    QByteArray paragraph = "<p>";
    QStringList expected;
    for (int i = 0; i < 3000; ++i) {
      if (i % 7 == 0) {
        paragraph += "Quo<b>kka</b> ";
        expected << "Quokka";
      } else if (i % 11 == 0) {
        paragraph += "quokkaQUOKKA ";
        expected << "quokka"
                 << "QUOKKA";
      } else {
        paragraph += "the quokka, ";
        expected << "quokka";
      }
    }
    paragraph += "</p><pre>";
    for (int i = 0; i < 1000; ++i) {
      paragraph += "quokka\n";
      expected << "quokka";
    }
    paragraph += "</pre>";
    QVERIFY(showBody(paragraph));
    const QString textBefore = bodyText();
    QSignalSpy hits(search_.get(), &PageSearch::hitCounted);
    QCOMPARE(search_->highlightAll(QStringLiteral("quokka")), expected.size());
    QCOMPARE(hits.count(), expected.size());
    QCOMPARE(markTexts(), expected);
    QCOMPARE(bodyText(), textBefore);
    QCOMPARE(page_->runScript(kVisibleMarksScript).toInt(), expected.size());
  }

  // A stop in the middle of a block's hits: the hits before the one counted
  // last stay marked, the others are not, and the text is whole.
  void stopInTheMiddleOfABlock() {
    QByteArray paragraph = "<p>";
    for (int i = 0; i < 3000; ++i) paragraph += i % 5 == 0 ? "quo<i>kka</i> " : "quokka ";
    paragraph += "</p>";
    QVERIFY(showBody(paragraph));
    const QString textBefore = bodyText();
    connect(search_.get(), &PageSearch::hitCounted, this, [this](int count) {
      if (count == 1500) search_->requestStop();
    });
    QCOMPARE(search_->highlightAll(QStringLiteral("quokka")), 1500);
    QCOMPARE(marks(), 1499);
    QCOMPARE(markTexts(), QStringList(1499, QStringLiteral("quokka")));
    QCOMPARE(bodyText(), textBefore);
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
