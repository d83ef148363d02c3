// The help file in a web view, on a private X server: anchors shown and
// scrolled to, loads waited for, page scripts and their failures.
#include "browser/helppage.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

using Vaskhelp::HelpPage;

namespace {

constexpr int kDeadline = 20000;

QByteArray longPage() {
  QByteArray html = "<html><body><h1><a name=\"Top\">Top</a></h1>";
  for (int i = 0; i < 200; ++i) html += "<p>filler line</p>";
  html += "<h2><a name=\"Far_Down\">Far Down</a></h2>";
  for (int i = 0; i < 200; ++i) html += "<p>filler line</p>";
  return html + "</body></html>";
}

// Anchor names as pandoc, texinfo and hand-written help give them: not
// ASCII, with a blank, with characters a URL escapes.
const QStringList kNamedAnchors{QStringLiteral("über-kritzel"), QStringLiteral("日本語のヘルプ"),
                                QStringLiteral("Tom_&_Jerry"),  QStringLiteral("100%_sure"),
                                QStringLiteral("two words"),    QStringLiteral("a#b?c")};

QByteArray namedAnchorsPage() {
  QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body><h1 id=\"top\">Top</h1>";
  for (int i = 0; i < kNamedAnchors.size(); ++i) {
    for (int j = 0; j < 150; ++j) html += "<p>filler line</p>";
    // Half as ids, half as names of anchors (written with references).
    const QByteArray name = kNamedAnchors[i].toUtf8();
    if (i % 2 == 0)
      html += "<h2 id=\"" + name + "\">" + name + "</h2>";
    else
      html += "<h2><a name=\"" + QByteArray(name).replace("&", "&amp;") + "\"></a>" + name + "</h2>";
  }
  for (int j = 0; j < 150; ++j) html += "<p>filler line</p>";
  return html + "</body></html>";
}

}  // namespace

class HelpPageTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::unique_ptr<QWebEngineView> view_;
  std::unique_ptr<HelpPage> page_;

  int scrollY() { return page_->runScript(QStringLiteral("window.scrollY")).toInt(); }
  QString fragment() const { return view_->url().fragment(QUrl::FullyDecoded); }

 private slots:
  void initTestCase() {
    QFile file(dir_.filePath(QStringLiteral("help.htm")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(longPage());
  }
  void init() {
    view_ = std::make_unique<QWebEngineView>();
    view_->resize(500, 300);
    view_->show();
    page_ = std::make_unique<HelpPage>(view_.get());
    page_->setHelpFile(dir_.filePath(QStringLiteral("help.htm")));
  }
  void cleanup() {
    page_.reset();
    view_.reset();
  }

  void jsonString_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::newRow("plain") << "Main Screen"
                           << "\"Main Screen\"";
    QTest::newRow("quotes") << "a \"b\" 'c'"
                            << "\"a \\\"b\\\" 'c'\"";
    QTest::newRow("backslash and line break") << "a\\b\nc"
                                              << "\"a\\\\b\\nc\"";
    QTest::newRow("markup") << "</script>"
                            << "\"</script>\"";
    QTest::newRow("empty") << ""
                           << "\"\"";
  }
  void jsonString() {
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QCOMPARE(HelpPage::jsonString(text), literal);
  }

  // A load waited for; the anchor shown and scrolled to; the same anchor
  // again scrolls without a load; an empty anchor loads the top afresh.
  void showsAnchors() {
    QSignalSpy loads(page_.get(), &HelpPage::loadFinished);
    page_->showAnchor(QStringLiteral("Far_Down"));
    QVERIFY(page_->isLoading());
    page_->waitForLoad(kDeadline);
    QVERIFY(!page_->isLoading());
    QCOMPARE(fragment(), QStringLiteral("Far_Down"));
    QTRY_VERIFY_WITH_TIMEOUT(scrollY() > 1000, kDeadline);
    QCOMPARE(loads.count(), 1);

    QCOMPARE(page_->runScript(QStringLiteral("window.scrollTo(0, 0); window.scrollY")).toInt(), 0);
    page_->showAnchor(QStringLiteral("Far_Down"));
    QVERIFY(!page_->isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(scrollY() > 1000, kDeadline);

    page_->showAnchor(QString());
    QVERIFY(page_->isLoading());
    QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 2, kDeadline);
    QCOMPARE(view_->url(), QUrl::fromLocalFile(page_->helpFile()));
    QTRY_COMPARE_WITH_TIMEOUT(scrollY(), 0, kDeadline);
  }

  // The anchor reaches its heading whatever its characters: on a load of
  // the page, and within the page shown.
  void showsAnchorsOfAnyName() {
    QFile file(dir_.filePath(QStringLiteral("named.htm")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(namedAnchorsPage());
    file.close();
    page_->setHelpFile(file.fileName());
    const QString headingTop = QStringLiteral(
        "(function (n) { const e = document.getElementById(n) || document.getElementsByName(n)[0];"
        " return Math.round(e.getBoundingClientRect().top); })(%1)");
    for (const bool fresh : {true, false}) {
      for (const QString& anchor : kNamedAnchors) {
        if (fresh) {
          page_->showAnchor(QString());
          page_->waitForLoad(kDeadline);
        }
        page_->showAnchor(anchor);
        page_->waitForLoad(kDeadline);
        QCOMPARE(fragment(), anchor);
        // The heading at the top of the view (within a pixel's rounding).
        QTRY_VERIFY2_WITH_TIMEOUT(
            std::abs(page_->runScript(headingTop.arg(HelpPage::jsonString(anchor))).toInt()) <= 1,
            qPrintable(anchor), kDeadline);
      }
    }
  }

  // A help file that is no regular file, or too large for any help, is not
  // given to the engine: the view shows an empty page, and the page says
  // why.
  void refusesWhatIsNoHelpFile() {
    page_->showAnchor(QString());
    page_->waitForLoad(kDeadline);
    const QString fifo = dir_.filePath(QStringLiteral("fifo.htm"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const QString huge = dir_.filePath(QStringLiteral("huge.htm"));
    QFile file(huge);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1><a name=\"Top\">Top</a></h1>");
    QVERIFY(file.resize(10LL * 1024 * 1024 * 1024));  // sparse: no room on disk
    file.close();
    struct Row {
      QString path;
      Vaskhelp::Util::FileKind kind;
    };
    for (const Row& r : {Row{fifo, Vaskhelp::Util::FileKind::notRegular},
                         Row{QStringLiteral("/dev/zero"), Vaskhelp::Util::FileKind::notRegular},
                         Row{dir_.path(), Vaskhelp::Util::FileKind::notRegular},
                         Row{huge, Vaskhelp::Util::FileKind::tooLarge}}) {
      page_->setHelpFile(r.path);
      QSignalSpy refused(page_.get(), &HelpPage::helpFileRefused);
      page_->showAnchor(QStringLiteral("Top"));
      QCOMPARE(refused.count(), 1);
      QCOMPARE(refused[0][0].toString(), r.path);
      QCOMPARE(refused[0][1].value<Vaskhelp::Util::FileKind>(), r.kind);
      page_->waitForLoad(kDeadline);
      QCOMPARE(view_->url(), QUrl(QStringLiteral("about:blank")));
    }
    // A help file that is fine again is shown.
    page_->setHelpFile(dir_.filePath(QStringLiteral("help.htm")));
    QSignalSpy refused(page_.get(), &HelpPage::helpFileRefused);
    page_->showAnchor(QStringLiteral("Far_Down"));
    page_->waitForLoad(kDeadline);
    QCOMPARE(refused.count(), 0);
    QCOMPARE(fragment(), QStringLiteral("Far_Down"));
  }

  void scriptsAnswerOrFail() {
    page_->showAnchor(QString());
    page_->waitForLoad(kDeadline);
    QCOMPARE(page_->runScript(QStringLiteral("6 * 7")).toInt(), 42);
    QCOMPARE(page_->runScript(QStringLiteral("'a' + %1").arg(HelpPage::jsonString(QStringLiteral("\"b"))))
                 .toString(),
             QStringLiteral("a\"b"));
    QVERIFY_THROWS_EXCEPTION(HelpPage::ScriptError, page_->runScript(QStringLiteral("undefined")));
    QVERIFY_THROWS_EXCEPTION(HelpPage::ScriptError, page_->runScript(QStringLiteral("throw new Error('x')")));
    // The page's own scripts do not see the viewer's.
    page_->runScript(QStringLiteral("window.viewerOnly = 1; 1"));
    QVariant seen;
    bool answered = false;
    view_->page()->runJavaScript(QStringLiteral("typeof window.viewerOnly"), [&](const QVariant& v) {
      seen = v;
      answered = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(answered, kDeadline);
    QCOMPARE(seen.toString(), QStringLiteral("undefined"));
  }

  // The engine answers every script still pending from the page's
  // destructor, when the window that asked may be half destroyed itself:
  // such answers are dropped.
  void answersPendingWhenTheViewGoesAreDropped() {
    page_->showAnchor(QString());
    page_->waitForLoad(kDeadline);
    int answers = 0;
    page_->runScriptAsync(QStringLiteral("6 * 7"), [&answers](const QVariant&) { ++answers; });
    view_.reset();
    QTest::qWait(200);
    QCOMPARE(answers, 0);
  }
};

QTEST_MAIN(HelpPageTest)
#include "helppage_test.moc"
