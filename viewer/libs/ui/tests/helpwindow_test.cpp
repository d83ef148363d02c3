// The viewer's window driven in this process (QtTest, under Xvfb): topic
// list and numbers, navigation, go back, search and marks, Stop, unmark, and
// bad input in the index, numbers and control files. Controls and parts are
// reached by their object names.
#include "browser/helppage.h"
#include "hostchannel/hostchannel.h"
#include "ini/inifile.h"
#include "pagesearch/pagesearch.h"
#include "topics/topicindex.h"
#include "ui/helpwindow.h"
#include "ui/pageprint.h"
#include "ui/searchbar.h"

#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QWebEngineHistory>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QtTest>

#include "ui/tests/windowtesthelpers.h"

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using Vaskhelp::HelpWindow;
using Vaskhelp::HostChannel;
using Vaskhelp::IniFile;
using Vaskhelp::PageSearch;
using Vaskhelp::SearchBar;
using Vaskhelp::TopicIndex;

using WindowTest::kDeadline;
using WindowTest::writeBytes;

namespace {

const QString kMarkSpan = QStringLiteral("span[style=\"color:white; background-color: red;\"]");

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<HelpWindow> form_;
  QString helpDir() const { return dir_->filePath(QStringLiteral("helphtm")); }
  QString controlFile() const { return dir_->filePath(QStringLiteral("form.ini")); }

  template <class T>
  T* control(const char* name) const {
    return WindowTest::control<T>(form_.get(), name);
  }
  QWebEngineView* browser() const { return control<QWebEngineView>("WebBrowser1"); }
  QListWidget* topicList() const { return control<QListWidget>("ListBox1"); }
  QLineEdit* searchEdit() const { return control<QLineEdit>("Edit1"); }
  QLabel* searchLabel() const { return control<QLabel>("Label_search"); }
  QPushButton* button(const char* name) const { return control<QPushButton>(name); }
  QTimer* pollTimer() const { return control<QTimer>("Timer_IPC"); }
  HostChannel* channel() const { return control<HostChannel>("hostChannel"); }
  SearchBar* searchBar() const { return control<SearchBar>("searchBar"); }
  PageSearch* pageSearch() const { return control<PageSearch>("pageSearch"); }
  // Where a control stands in the window's client area.
  QRect placed(const char* name) const {
    QWidget* widget = control<QWidget>(name);
    return QRect(widget->mapTo(form_.get(), QPoint(0, 0)), widget->size());
  }
  // The topic list with its numbers, as read from the files the host
  // control file names.
  TopicIndex topics() const {
    const Vaskhelp::HelpFilePaths paths = channel()->helpFileNames().paths();
    TopicIndex index;
    index.loadIndex(paths.indexFile);
    index.loadNumbers(paths.numbersFile);
    return index;
  }

  // Runs a script in the page and waits for its answer.
  QVariant js(const QString& script) { return WindowTest::runScript(browser(), script); }
  int marks() { return js(QStringLiteral("document.querySelectorAll('%1').length").arg(kMarkSpan)).toInt(); }
  QString fragment() const { return browser()->url().fragment(QUrl::FullyDecoded); }
  // The fragment of the page in the history, which a navigation reaches
  // after the view's URL.
  QString historyFragment() const {
    return browser()->history()->currentItem().url().fragment(QUrl::FullyDecoded);
  }
  bool pageReady() {
    return js(QStringLiteral("document.readyState")).toString() == QLatin1String("complete");
  }
  // Writes the control file and lets the form read it, as its timer does.
  void writeControlFile(const QByteArray& ini) {
    writeBytes(controlFile(), ini);
    channel()->poll();
  }
  // Clicks "search" and waits until the search has ended (a blank search
  // text ends it within the click).
  void search(const QString& text) {
    searchEdit()->setText(text);
    QSignalSpy done(searchBar(), &SearchBar::finished);
    QTest::mouseClick(button("Button_search"), Qt::LeftButton);
    if (text.trimmed().isEmpty() && text.size() < 2) {
      QCOMPARE(done.count(), 0);
      return;
    }
    QVERIFY(done.count() > 0 || done.wait(kDeadline));
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QDir().mkpath(helpDir());
    QVERIFY(WindowTest::copyFixtureHelp(helpDir()));
    // An absolute help folder, so the files are found whatever the program folder.
    writeBytes(controlFile(), "[options]\r\nhelpdir=" + helpDir().toLocal8Bit() + "/\r\n");
    form_ = std::make_unique<HelpWindow>(QStringLiteral("Form Test"), controlFile());
    form_->start();
    QVERIFY(!form_->isClosing());
    form_->show();
    QVERIFY(!QFile::exists(controlFile()));
    QTRY_VERIFY_WITH_TIMEOUT(pageReady(), kDeadline);
  }
  void cleanup() {
    form_.reset();
    dir_.reset();
  }

  void startsAtTheTopWithTitleAndControls() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Form Test"));
    QCOMPARE(form_->objectName(), QStringLiteral("qzvask_helpf"));
    QVERIFY(form_->isVisible());
    QVERIFY(pollTimer()->isActive());
    QCOMPARE(pollTimer()->interval(), 1000);
    QVERIFY(searchLabel()->text().isEmpty());
    QVERIFY(!button("BitBtn_Cancel")->isVisible());
    QVERIFY(!button("BitBtn_Unmark")->isVisible());
    QCOMPARE(button("Button_search")->text(), QStringLiteral("search"));
    QCOMPARE(button("BitBtn_Cancel")->text(), QStringLiteral("Stop"));
    QCOMPARE(browser()->url(), QUrl::fromLocalFile(helpDir() + "/vaskhelp.htm"));
    QCOMPARE(channel()->helpFileNames().paths().helpFile, helpDir() + "/vaskhelp.htm");
    QCOMPARE(js("window.scrollY").toInt(), 0);
  }

  void controlsStandWhereTheDesignPutsThem() {
    QCOMPARE(form_->size(), QSize(647, 466));
    struct Place {
      const char* name;
      QRect rect;
    };
    for (const Place& p :
         {Place{"Panel1", QRect(0, 4, 646, 425)}, Place{"Label_search", QRect(312, 440, 85, 17)},
          Place{"Edit1", QRect(88, 436, 217, 25)}, Place{"Button_search", QRect(8, 436, 75, 25)},
          Place{"BitBtn_Cancel", QRect(312, 436, 75, 25)}, Place{"BitBtn1", QRect(565, 435, 75, 25)},
          Place{"BitBtn_Goback", QRect(484, 435, 37, 25)}, Place{"BitBtn_Unmark", QRect(400, 435, 75, 25)}})
      QCOMPARE(placed(p.name), p.rect);
    QCOMPARE(topicList()->width(), 152);
  }

  void resizesLikeTheDesign() {
    const QRect edit = placed("Edit1"), close = placed("BitBtn1"), search = placed("Button_search");
    form_->resize(form_->width() + 100, form_->height() + 50);
    QTRY_COMPARE(searchEdit()->width(), edit.width() + 100);
    QCOMPARE(placed("Edit1").x(), edit.x());
    QCOMPARE(placed("BitBtn1").topLeft(), close.topLeft() + QPoint(100, 50));
    QCOMPARE(placed("Button_search").topLeft(), search.topLeft() + QPoint(0, 50));
  }

  void topicListAndNumbers() {
    const QStringList expected{"Intro", "  Main Screen", "  Demo Appdemo1 Operation", "    A  B",
                               "",      "  main screen"};
    QCOMPARE(topicList()->count(), expected.size());
    for (int row = 0; row < expected.size(); ++row) QCOMPARE(topicList()->item(row)->text(), expected[row]);
    // Case-blind whole match, first item, last line wins, blanks count.
    const QList<int> numbers{7, 12, 4, 25, 0, 0};
    const TopicIndex index = topics();
    for (int row = 0; row < numbers.size(); ++row) QCOMPARE(index.number(row), numbers[row]);
  }

  void showingTheTopicOnScreenScrollsToIt() {
    writeControlFile("[options]\r\npleasefind=  Main Screen  \r\n");
    QTRY_COMPARE(fragment(), QStringLiteral("Main_Screen"));
    QTRY_VERIFY(js("window.scrollY").toInt() > 0);
    QTRY_VERIFY(js("window.scrollTo(0, 0); window.scrollY").toInt() == 0);
    writeControlFile("[options]\r\npleasefind=Main Screen\r\n");
    QTRY_VERIFY(js("window.scrollY").toInt() > 0);
    QCOMPARE(fragment(), QStringLiteral("Main_Screen"));
  }

  void hostRequests() {
    writeControlFile("[options]\r\npleasefind=Demo Appdemo1 Operation\r\n");
    QTRY_COMPARE(fragment(), QStringLiteral("Demo_Appdemo1_Operation"));
    QCOMPARE(channel()->forwardTicks(), 2);
    QVERIFY(!QFile::exists(controlFile()));
    writeControlFile("[options]\r\npleasefind=12\r\n");
    QTRY_COMPARE(fragment(), QStringLiteral("Main_Screen"));
    writeControlFile("[options]\r\npleasefind=4 and a word\r\n");
    QTRY_COMPARE(fragment(), QStringLiteral("Demo_Appdemo1_Operation"));
    writeControlFile("[options]\r\npleasefind=3\r\n");  // no item carries 3
    QTRY_COMPARE(fragment(), QStringLiteral("Demo_Appdemo1_Operation"));
    writeControlFile("[options]\r\npleasefind=-3\r\n");
    QTRY_COMPARE(fragment(), QStringLiteral("-3"));
    writeControlFile("[options]\r\ntimer_interval=3\r\n");
    QCOMPARE(pollTimer()->interval(), 1000);
    writeControlFile("[options]\r\ntimer_interval=4\r\nclose=0\r\n");
    QCOMPARE(pollTimer()->interval(), 4);
    QVERIFY(!channel()->isCloseRequested());
    writeControlFile("[options]\r\nclose=yes\r\n");
    QVERIFY(!channel()->isCloseRequested());
    pollTimer()->stop();
    writeControlFile("[options]\r\nclose=1\r\n");
    QVERIFY(channel()->isCloseRequested());
    QVERIFY(form_->isVisible());
    channel()->tick();
    QVERIFY(!form_->isVisible());
  }

  void hostileTopicTexts() {
    // Quotes, '#', '%', markup and "../" only ever reach the URL fragment.
    const QString title = js("document.title").toString();
    for (const QString& text :
         {QStringLiteral("a \"quoted' topic"), QStringLiteral("x#y"), QStringLiteral("sure 100%"),
          QStringLiteral("<script>document.title='pwned'</script>"), QStringLiteral("../../etc/passwd")}) {
      writeControlFile("[options]\r\npleasefind=" + text.toUtf8() + "\r\n");
      QTRY_COMPARE(fragment(), QString(text).replace(' ', '_'));
      QCOMPARE(browser()->url().adjusted(QUrl::RemoveFragment),
               QUrl::fromLocalFile(helpDir() + "/vaskhelp.htm"));
    }
    QCOMPARE(js("document.title").toString(), title);
  }

  void searchMarksEveryHit() {
    search(QStringLiteral("needle"));
    QCOMPARE(searchLabel()->text(), QStringLiteral("5 found"));
    QVERIFY(button("BitBtn_Unmark")->isVisible());
    QVERIFY(!button("BitBtn_Cancel")->isVisible());
    QCOMPARE(marks(), 5);
    const QStringList spans =
        js(QStringLiteral("Array.from(document.querySelectorAll('%1'), s => s.outerHTML)").arg(kMarkSpan))
            .toStringList();
    const QString open = QStringLiteral("<span style=\"color:white; background-color: red;\">");
    QCOMPARE(spans,
             (QStringList{open + "needle</span>", open + "NEEDLE</span>", open + "nee<b>dle</b></span>",
                          open + "needle</span>", open + "needle</span>"}));
    // The bold rest of the word stays outside the mark; the view shows the last hit.
    QVERIFY(js("document.body.innerHTML")
                .toString()
                .contains(QStringLiteral("nee<b>dle</b></span><b></b> across")) ||
            js("document.body.innerHTML").toString().contains(QStringLiteral("nee<b>dle</b></span> across")));
    QTRY_VERIFY(js("window.scrollY").toInt() > 2000);
  }

  void searchEdgeCases() {
    search(QStringLiteral("no such words"));
    QCOMPARE(searchLabel()->text(), QStringLiteral("not found"));
    QVERIFY(!button("BitBtn_Unmark")->isVisible());
    search(QStringLiteral(" "));
    QVERIFY(searchLabel()->text().isEmpty());
    QVERIFY(!button("BitBtn_Cancel")->isVisible());
    search(QString());
    QVERIFY(searchLabel()->text().isEmpty());
    // A search text is data, never code.
    const QString title = js("document.title").toString();
    search(
        QStringLiteral("\"); document.title='pwned'; (\"</script><script>document.title='pwned'</script>"));
    QCOMPARE(searchLabel()->text(), QStringLiteral("not found"));
    QCOMPARE(js("document.title").toString(), title);
    // Enter in the edit box searches; every key clears the label first.
    searchEdit()->setText(QStringLiteral("NEEDLE"));
    QSignalSpy done(searchBar(), &SearchBar::finished);
    QTest::keyClick(searchEdit(), Qt::Key_Return);
    QTRY_VERIFY(done.count() == 1);
    QCOMPARE(searchLabel()->text(), QStringLiteral("5 found"));
    QTest::keyClick(searchEdit(), Qt::Key_A);
    QVERIFY(searchLabel()->text().isEmpty());
  }

  void stopAfterTheThirdHit_data() {
    QTest::addColumn<int>("how");  // 0 Stop button, 1 Esc in the edit box, 2 Esc in the page
    QTest::newRow("Stop button") << 0;
    QTest::newRow("Esc in the edit box") << 1;
    QTest::newRow("Esc in the page") << 2;
  }
  void stopAfterTheThirdHit() {
    QFETCH(int, how);
    connect(pageSearch(), &PageSearch::hitCounted, this, [this, how](int count) {
      if (count != 3) return;
      QVERIFY(button("BitBtn_Cancel")->isVisible());
      if (how == 0)
        QTest::mouseClick(button("BitBtn_Cancel"), Qt::LeftButton);
      else if (how == 1)
        QTest::keyClick(searchEdit(), Qt::Key_Escape);
      else
        QTest::keyClick(browser()->focusProxy(), Qt::Key_Escape);
    });
    search(QStringLiteral("needle"));
    QCOMPARE(searchLabel()->text(), QStringLiteral("3 found"));
    QCOMPARE(marks(), 2);
  }

  void unmark() {
    search(QStringLiteral("needle"));
    QCOMPARE(marks(), 5);
    QTest::mouseClick(button("BitBtn_Unmark"), Qt::LeftButton);
    QVERIFY(!button("BitBtn_Unmark")->isVisible());
    QTRY_VERIFY(pageReady() && marks() == 0);
    // The engine settles the reloaded page's scroll position a little after
    // the load; it must end at the top.
    QTRY_COMPARE(js("window.scrollY").toInt(), 0);
  }

  // Ctrl+F takes the search box; F3 / Shift+F3 step through the marks
  // without searching again; Alt+Left / Alt+Right go back and forward; Tab
  // goes through the bottom row from left to right.
  void keys() {
    search(QStringLiteral("needle"));
    QCOMPARE(marks(), 5);
    button("BitBtn1")->setFocus();
    QTest::keyClick(form_.get(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(form_->focusWidget(), searchEdit());
    QCOMPARE(searchEdit()->selectedText(), QStringLiteral("needle"));

    auto markOnScreen = [this](int mark) {
      return js(QStringLiteral(
                    "(() => { const r = document.querySelectorAll('%1')[%2].getBoundingClientRect();"
                    " return r.top >= -1 && r.bottom <= window.innerHeight + 1; })()")
                    .arg(kMarkSpan)
                    .arg(mark))
          .toBool();
    };
    // The search leaves its last hit on screen (the view follows the marks a
    // little later).
    QTRY_VERIFY(markOnScreen(4));
    QSignalSpy searches(searchBar(), &SearchBar::finished);
    const QUrl url = browser()->url();
    struct Step {
      Qt::KeyboardModifiers modifiers;
      int mark;
    };
    for (const Step& step : {Step{Qt::NoModifier, 0}, Step{Qt::NoModifier, 1}, Step{Qt::ShiftModifier, 0},
                             Step{Qt::ShiftModifier, 4}, Step{Qt::NoModifier, 0}}) {
      QTest::keyClick(form_.get(), Qt::Key_F3, step.modifiers);
      QTRY_COMPARE(js("window.__vaskMarkAt").toInt(), step.mark);
      QTRY_VERIFY(markOnScreen(step.mark));
    }
    QCOMPARE(searches.count(), 0);
    QCOMPARE(marks(), 5);
    QCOMPARE(browser()->url(), url);

    // Tab, from the leftmost control of the row; hidden Stop is left out.
    button("Button_search")->setFocus();
    for (const char* next : {"Edit1", "BitBtn_Unmark", "BitBtn_Goback", "BitBtn1"}) {
      QTest::keyClick(form_->focusWidget(), Qt::Key_Tab);
      QCOMPARE(form_->focusWidget()->objectName(), QLatin1String(next));
    }

    for (const char* topic : {"Intro", "Main Screen"}) {
      writeControlFile("[options]\r\npleasefind=" + QByteArray(topic) + "\r\n");
      QTRY_COMPARE(historyFragment(), QString::fromLatin1(topic).replace(' ', '_'));
    }
    QTest::keyClick(form_.get(), Qt::Key_Left, Qt::AltModifier);
    QTRY_COMPARE(fragment(), QStringLiteral("Intro"));
    QTest::keyClick(form_.get(), Qt::Key_Right, Qt::AltModifier);
    QTRY_COMPARE(fragment(), QStringLiteral("Main_Screen"));
  }

  // The topic list marks the topic shown, however it was reached, and does
  // not show it again (going back keeps the way forward).
  void listMarksTheTopicShown() {
    auto selectedRows = [this] {
      QList<int> rows;
      for (QListWidgetItem* item : topicList()->selectedItems()) rows.append(topicList()->row(item));
      return rows;
    };
    writeControlFile("[options]\r\npleasefind=Demo Appdemo1 Operation\r\n");
    QTRY_COMPARE(historyFragment(), QStringLiteral("Demo_Appdemo1_Operation"));
    QTRY_COMPARE(selectedRows(), QList<int>{2});
    writeControlFile("[options]\r\npleasefind=Intro\r\n");
    QTRY_COMPARE(historyFragment(), QStringLiteral("Intro"));
    QTRY_COMPARE(selectedRows(), QList<int>{0});
    browser()->back();
    QTRY_COMPARE(fragment(), QStringLiteral("Demo_Appdemo1_Operation"));
    QTRY_COMPARE(selectedRows(), QList<int>{2});
    QVERIFY(browser()->history()->canGoForward());
    // A link in the page.
    js("location.hash = '#Main_Screen'");
    QTRY_COMPARE(fragment(), QStringLiteral("Main_Screen"));
    QTRY_COMPARE(selectedRows(), QList<int>{1});
    QCOMPARE(topicList()->currentRow(), 1);
    // The top of the page is no topic (a blank search shows the page from
    // its top).
    search(QStringLiteral(" "));
    QTRY_COMPARE(fragment(), QString());
    QTRY_COMPARE(selectedRows(), QList<int>{});
  }

  // Long topic texts read whole in the tool tip; the splitter between list
  // and page moves with the mouse.
  void topicToolTipsAndSplitter() {
    QVERIFY(topicList()->count() > 0);
    for (int row = 0; row < topicList()->count(); ++row)
      QCOMPARE(topicList()->item(row)->toolTip(), topicList()->item(row)->text().trimmed());
    auto* splitter = form_->findChild<QSplitter*>(QStringLiteral("Splitter1"));
    QVERIFY(splitter);
    QSplitterHandle* handle = splitter->handle(1);
    const int before = topicList()->width();
    const QPoint from = handle->rect().center();
    const QPoint to = from + QPoint(80, 0);
    QMouseEvent press(QEvent::MouseButtonPress, from, handle->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, handle->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(handle, &release);
    QTRY_COMPARE(topicList()->width(), before + 80);
  }

  void badIndexAndNumbersFiles() {
    auto useIndex = [&](const QByteArray& idx, const QByteArray& num) {
      writeBytes(helpDir() + "/bad.idx", idx);
      writeBytes(helpDir() + "/bad.num", num);
      writeControlFile("[options]\r\nhelpidx=bad.idx\r\nhelpnumb=bad.num\r\n");
      QVERIFY(!form_->isClosing());
    };
    useIndex(QByteArray(), QByteArray());
    QCOMPARE(topicList()->count(), 0);
    useIndex(";only the header\r\n", QByteArray());
    QCOMPARE(topicList()->count(), 0);
    useIndex(QByteArray("one\rtwo\nthree\r\n\x01\xff\xfe\r\nfour\0five\r\nsix", 34),
             "one=5\ntwo=6\nthree=7\n");
    QCOMPARE(topicList()->count(), 5);
    QCOMPARE(topicList()->item(3)->text(), QStringLiteral("\x01\u00ff\u00fe"));  // not UTF-8: Windows-1252
    QCOMPARE(topicList()->item(4)->text(), QStringLiteral("four"));
    const TopicIndex lineFeedsOnly = topics();
    const QList<int> numbered{5, 6, 7, 0, 0};  // line feeds alone end lines too
    for (int row = 0; row < 5; ++row) QCOMPARE(lineFeedsOnly.number(row), numbered[row]);
    const QByteArray longLine(100000, 'x');
    useIndex(longLine + "\r\nshort\r\n", "short=3\r\n" + longLine + "=4\r\n");
    QCOMPARE(topicList()->count(), 2);
    QCOMPARE(topicList()->item(0)->text().size(), 100000);
    const TopicIndex longLines = topics();
    QCOMPARE(longLines.number(1), 3);
    QCOMPARE(longLines.number(0), 0);
    topicList()->setCurrentRow(0);
    QTRY_COMPARE(fragment().size(), 100000);
  }

  // Help as pandoc writes it: ids that are not the heading's text, kept in
  // the index by ";#" lines. The list shows the texts; the list, a host's
  // topic text and a topic number reach the kept anchor, and the list marks
  // the topic shown by it.
  void keptAnchors() {
    QByteArray html = "<html><head><meta charset=\"utf-8\"><title>Kept</title></head><body>";
    for (const char* id : {"introduction", "getting-started",
                           "\xc3\xbc"
                           "ber-kritzel"})
      html += "<h2 id=\"" + QByteArray(id) + "\">" + id + "</h2><p style=\"height:1500px\">filler</p>";
    writeBytes(helpDir() + "/kept.htm", html + "</body></html>");
    writeBytes(helpDir() + "/kept.idx",
               ";kept.idx\r\n;#introduction\r\nIntroduction\r\n;#getting-started\r\n  Getting Started\r\n"
               ";#\xc3\xbc"
               "ber-kritzel\r\n  \xc3\x9c"
               "ber Kritzel\r\n");
    writeBytes(helpDir() + "/kept.num",
               "Getting Started=2\n\xc3\x9c"
               "ber Kritzel=3\n");
    writeControlFile("[options]\r\nhelpname=kept.htm\r\nhelpidx=kept.idx\r\nhelpnumb=kept.num\r\n");
    QCOMPARE(topicList()->count(), 3);
    QCOMPARE(topicList()->item(2)->text(), QStringLiteral("  Über Kritzel"));
    auto headingTop = [this](const QString& id) {
      return js(QStringLiteral("Math.round(document.getElementById(%1).getBoundingClientRect().top)")
                    .arg(Vaskhelp::HelpPage::jsonString(id)))
          .toInt();
    };
    auto selectedRow = [this] {
      const QList<QListWidgetItem*> items = topicList()->selectedItems();
      return items.size() == 1 ? topicList()->row(items.first()) : -1;
    };
    topicList()->setCurrentRow(2);
    QTRY_COMPARE(historyFragment(), QStringLiteral("über-kritzel"));
    QTRY_VERIFY(std::abs(headingTop(QStringLiteral("über-kritzel"))) <= 1);
    writeControlFile("[options]\r\npleasefind=Getting Started\r\n");
    QTRY_COMPARE(historyFragment(), QStringLiteral("getting-started"));
    QTRY_VERIFY(std::abs(headingTop(QStringLiteral("getting-started"))) <= 1);
    QTRY_COMPARE(selectedRow(), 1);
    writeControlFile("[options]\r\npleasefind=3\r\n");
    QTRY_COMPARE(historyFragment(), QStringLiteral("über-kritzel"));
    QTRY_COMPARE(selectedRow(), 2);
    js("location.hash = '#introduction'");
    QTRY_COMPARE(selectedRow(), 0);
  }

  // A help file that is no regular file, or too large for any help, is not
  // shown: an error box says why, the view is empty, and the window stays.
  void helpFileThatIsNoHelp() {
    const QString fifo = helpDir() + "/fifo.htm";
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QString shown;
    QTimer::singleShot(0, this, [&shown] {
      QMessageBox* box = nullptr;
      QTRY_VERIFY((box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) != nullptr);
      shown = box->text();
      box->accept();
    });
    writeControlFile("[options]\r\nhelpname=fifo.htm\r\n");
    topicList()->setCurrentRow(1);
    QTRY_COMPARE(shown, QStringLiteral("Couldn't show %1; it is no regular file").arg(fifo));
    QTRY_COMPARE(browser()->url(), QUrl(QStringLiteral("about:blank")));
    QVERIFY(!form_->isClosing());
    QVERIFY(form_->isVisible());
  }

  // An index file name that names a folder cannot be loaded: the error box,
  // then the window closes.
  void indexNamingAFolder() {
    QVERIFY(QDir(helpDir()).mkdir(QStringLiteral("folder.idx")));
    QString shown;
    QTimer::singleShot(0, this, [&shown] {
      QMessageBox* box = nullptr;
      QTRY_VERIFY((box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) != nullptr);
      shown = box->text();
      box->accept();
    });
    writeControlFile("[options]\r\nhelpidx=folder.idx\r\n");
    QCOMPARE(shown, QStringLiteral("Couldn't load %1/folder.idx; sorry").arg(helpDir()));
    QVERIFY(form_->isClosing());
    QVERIFY(!form_->isVisible());
  }

  // Ctrl+P asks the print dialog and prints the page, here to a PDF file,
  // with the marks off while it prints and back on after.
  void printsThePageWithTheMarksOff() {
    search(QStringLiteral("needle"));
    const int shown = marks();
    QVERIFY(shown > 0);
    auto* print = control<Vaskhelp::PagePrint>("pagePrint");
    QSignalSpy finished(print, &Vaskhelp::PagePrint::finished);
    const QString pdf = dir_->filePath(QStringLiteral("page.pdf"));
    bool dialogSeen = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll.stop();
      dialogSeen = true;
      const QString shots = qEnvironmentVariable("VASKHELP_SHOTS");
      if (!shots.isEmpty()) dialog->grab().save(shots + "/print-dialog.png");
      dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog->printer()->setOutputFileName(pdf);
      dialog->done(QDialog::Accepted);
    });
    poll.start(50);
    form_->activateWindow();
    QTest::keyClick(form_.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(dialogSeen);
    QVERIFY(print->isPrinting());
    const QString printStyle = QStringLiteral("!!document.getElementById('%1')")
                                   .arg(QLatin1String(Vaskhelp::PagePrint::printStyleId));
    QVERIFY(finished.wait(kDeadline));
    QCOMPARE(finished.first().first().toBool(), true);
    QFile out(pdf);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QVERIFY(out.read(5) == "%PDF-");
    QVERIFY(out.size() > 1000);
    QTRY_COMPARE_WITH_TIMEOUT(js(printStyle).toBool(), false, kDeadline);
    QCOMPARE(marks(), shown);
    QVERIFY(!print->isPrinting());
  }

  // A window destroyed while its page still owes it answers (the probe's
  // mark count, a step to a mark, the start of a print): the engine gives
  // them from the page's destructor, when the window is half gone, and
  // none may reach it.
  void destroyedWhileThePageOwesAnswers() {
    const QString probe = dir_->filePath(QStringLiteral("probe.json"));
    const QString pdf = dir_->filePath(QStringLiteral("page.pdf"));
    const std::vector<std::pair<const char*, std::function<void()>>> pending{
        {"probe and step",
         [&] {
           channel()->poll();
           QTest::keyClick(form_.get(), Qt::Key_F3);
         }},
        {"print",
         [&] {
           QTimer::singleShot(0, this, [&] {
             auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
             QVERIFY(dialog);
             dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
             dialog->printer()->setOutputFileName(pdf);
             dialog->done(QDialog::Accepted);
           });
           form_->activateWindow();
           QTest::keyClick(form_.get(), Qt::Key_P, Qt::ControlModifier);
           QVERIFY(control<Vaskhelp::PagePrint>("pagePrint")->isPrinting());
         }},
    };
    for (const auto& [what, owe] : pending) {
      form_.reset();
      writeBytes(controlFile(), "[options]\r\nhelpdir=" + helpDir().toLocal8Bit() + "/\r\n");
      qputenv("VASKHELP_PROBE", probe.toLocal8Bit());
      form_ = std::make_unique<HelpWindow>(QStringLiteral("Form Test"), controlFile());
      qunsetenv("VASKHELP_PROBE");
      form_->start();
      form_->show();
      QTRY_VERIFY_WITH_TIMEOUT(pageReady(), kDeadline);
      QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(probe), kDeadline);
      QVERIFY(QFile::remove(probe));
      owe();
      form_.reset();
      QTest::qWait(300);
      QVERIFY2(!QFile::exists(probe), what);
      QVERIFY2(!QFile::exists(pdf), what);
    }
  }

  // A window closed while it searches (the search lets the close in while
  // it works) stops the search at the hit at hand, and goes cleanly.
  void closedDuringASearch() {
    search(QStringLiteral("needle"));
    const int all = marks();
    QVERIFY(all > 1);
    searchEdit()->setText(QStringLiteral("needle"));
    QSignalSpy done(searchBar(), &SearchBar::finished);
    QTimer::singleShot(0, form_.get(), [this] { form_->close(); });
    QTest::mouseClick(button("Button_search"), Qt::LeftButton);
    QVERIFY(done.count() > 0 || done.wait(kDeadline));
    QVERIFY(form_->isClosing());
    QVERIFY(done.first().first().toInt() < all);
    form_.reset();
    QTest::qWait(300);
  }

  void zoomKeysStepAsTheWheelDoes() {
    QCOMPARE(browser()->zoomFactor(), 1.0);
    form_->activateWindow();
    struct Key {
      int key;
      double factor;
    };
    for (const Key& k : {Key{Qt::Key_Plus, 1.1}, Key{Qt::Key_Equal, 1.25}, Key{Qt::Key_Minus, 1.1},
                         Key{Qt::Key_Minus, 1.0}, Key{Qt::Key_Minus, 0.9}, Key{Qt::Key_0, 1.0}}) {
      QTest::keyClick(form_.get(), Qt::Key(k.key), Qt::ControlModifier);
      QTRY_COMPARE(browser()->zoomFactor(), k.factor);
    }
  }

  void badControlFiles() {
    for (const QByteArray& ini :
         {QByteArray("\x00\x01garbage\xff\xfe[[[]]]===\r\n", 20),
          QByteArray("[options]\r\npleasefind=Intro\r\n[OPTIONS]\r\npleasefind=Main Screen\r\n"),
          QByteArray("[other]\r\nclose=1\r\n"),
          "[options]\r\ntop=-5\r\nwidth=100\r\nheight=abc\r\npleasefind=" + QByteArray(10000, 'z') +
              "\r\n"}) {
      writeControlFile(ini);
      QVERIFY(!QFile::exists(controlFile()));
      QVERIFY(!channel()->isCloseRequested());
      QVERIFY(!form_->isClosing());
    }
    // The find text is read up to the most a control-file value holds.
    QTRY_COMPARE(fragment(), QString(qsizetype(IniFile::maximumValueLength), 'z'));
    QVERIFY(form_->frameGeometry().width() >= 500);
  }
};

QTEST_MAIN(HelpWindowTest)
#include "helpwindow_test.moc"
