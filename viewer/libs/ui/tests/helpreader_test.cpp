// What the window offers a reader beyond the drawn one (QtTest, under Xvfb):
// the topic filter and the folding levels of the list, the position of the
// current hit and its outline, the list marking a topic asked for again,
// the window remembered per title, the accessible names, the tab order and
// a visible focus on every control. Controls are reached by their object
// names, as in helpwindow_test.cpp.
#include "hostchannel/hostchannel.h"
#include "pagesearch/pagesearch.h"
#include "ui/focusframe.h"
#include "ui/helpwindow.h"
#include "ui/searchbar.h"
#include "ui/topicpane.h"
#include "ui/windowmemory.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QtTest>

#include "ui/tests/windowtesthelpers.h"

#include <memory>

using Vaskhelp::HelpWindow;
using Vaskhelp::SearchBar;
using Vaskhelp::TopicPane;

using WindowTest::kDeadline;
using WindowTest::writeBytes;

namespace {}  // namespace

class HelpReaderTest : public QObject {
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
  QLineEdit* filter() const { return control<QLineEdit>("Edit_filter"); }
  TopicPane* pane() const { return control<TopicPane>("topicPane"); }
  QLineEdit* searchEdit() const { return control<QLineEdit>("Edit1"); }
  QLabel* searchLabel() const { return control<QLabel>("Label_search"); }
  SearchBar* searchBar() const { return control<SearchBar>("searchBar"); }
  QSplitter* splitter() const { return control<QSplitter>("Splitter1"); }

  // A window on a copy of the fixture help, shown and loaded.
  void openWindow(const QString& title, bool remembering) {
    form_.reset();
    writeBytes(controlFile(), "[options]\r\nhelpdir=" + helpDir().toLocal8Bit() + "/\r\n");
    form_ = std::make_unique<HelpWindow>(title, controlFile());
    if (remembering) form_->rememberBetweenRuns();
    form_->start();
    QVERIFY(!form_->isClosing());
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QTRY_VERIFY_WITH_TIMEOUT(pageReady(), kDeadline);
  }

  QVariant js(const QString& script) { return WindowTest::runScript(browser(), script); }
  bool pageReady() {
    return js(QStringLiteral("document.readyState")).toString() == QLatin1String("complete");
  }
  QString fragment() const { return browser()->url().fragment(QUrl::FullyDecoded); }
  void writeControlFile(const QByteArray& ini) {
    writeBytes(controlFile(), ini);
    control<Vaskhelp::HostChannel>("hostChannel")->poll();
  }
  QList<int> shownRows() const {
    QList<int> rows;
    for (int row = 0; row < topicList()->count(); ++row)
      if (!topicList()->isRowHidden(row)) rows.append(row);
    return rows;
  }
  QList<int> selectedRows() const {
    QList<int> rows;
    for (QListWidgetItem* item : topicList()->selectedItems()) rows.append(topicList()->row(item));
    return rows;
  }
  void clickArrow(int row) {
    const QRect arrow = pane()->arrowRect(row);
    QVERIFY2(arrow.isValid(), qPrintable(QString::number(row)));
    QTest::mouseClick(topicList()->viewport(), Qt::LeftButton, Qt::NoModifier, arrow.center());
  }
  void search(const QString& text) {
    searchEdit()->setText(text);
    QSignalSpy done(searchBar(), &SearchBar::finished);
    QTest::mouseClick(control<QPushButton>("Button_search"), Qt::LeftButton);
    QVERIFY(done.count() > 0 || done.wait(kDeadline));
  }
  // The current mark's index, when the outline box stands over it.
  int outlinedMark() {
    return js(QStringLiteral(
                  "(() => { const b = document.getElementById('%1'); if (!b) return -1;"
                  " const r = b.getBoundingClientRect();"
                  " const marks = document.querySelectorAll('span[style=\"color:white; background-color: "
                  "red;\"]');"
                  " for (let i = 0; i < marks.length; i++) { const m = marks[i].getBoundingClientRect();"
                  "  if (Math.abs(m.left - r.left - 2) < 1 && Math.abs(m.top - r.top - 2) < 1) return i; }"
                  " return -2; })()")
                  .arg(QLatin1String(Vaskhelp::PageSearch::currentMarkId)))
        .toInt();
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // The window's memory goes to this test's own configuration folder.
    qputenv("XDG_CONFIG_HOME", dir_->filePath(QStringLiteral("config")).toLocal8Bit());
    QDir().mkpath(helpDir());
    QVERIFY(WindowTest::copyFixtureHelp(helpDir()));
    openWindow(QStringLiteral("Reader Test"), false);
  }
  void cleanup() {
    form_.reset();
    dir_.reset();
  }

  // Typing narrows the list to the topics that hold the text, with their
  // parents; Enter shows the first, Esc clears; Ctrl+L reaches the box.
  void filterNarrowsTheList() {
    QCOMPARE(shownRows(), (QList<int>{0, 1, 2, 3, 4, 5}));
    searchEdit()->setFocus();
    QTest::keyClick(form_.get(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), filter());
    struct Case {
      const char* typed;
      QList<int> rows;
    };
    for (const Case& c : {Case{"MAIN", {0, 1, 5}}, Case{"a  b", {0, 2, 3}}, Case{"operation", {0, 2}},
                          Case{"no such topic", {}}}) {
      filter()->clear();
      QTest::keyClicks(filter(), QLatin1String(c.typed));
      QCOMPARE(shownRows(), c.rows);
      // The list keeps every topic.
      QCOMPARE(topicList()->count(), 6);
    }
    filter()->clear();
    QTest::keyClicks(filter(), QStringLiteral("screen"));
    QTest::keyClick(filter(), Qt::Key_Return);
    QTRY_COMPARE(fragment(), QStringLiteral("Main_Screen"));
    QCOMPARE(selectedRows(), QList<int>{1});
    // Enter again after the list was left shows it again.
    QTest::keyClick(filter(), Qt::Key_Escape);
    QCOMPARE(filter()->text(), QString());
    QCOMPARE(shownRows(), (QList<int>{0, 1, 2, 3, 4, 5}));
    // Esc in an empty filter is the window's (it stops a search); the
    // window stays.
    QTest::keyClick(filter(), Qt::Key_Escape);
    QVERIFY(form_->isVisible());
    // Down goes from the box to the list.
    filter()->setFocus();
    QTest::keyClick(filter(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), topicList());
  }

  // A topic with sub-topics folds them away by its arrow, or by Left and
  // Right in the list; the page stays as it was.
  void levelsFold() {
    const QUrl url = browser()->url();
    for (int row : {1, 3, 4, 5}) QVERIFY(!pane()->arrowRect(row).isValid());
    clickArrow(0);
    QCOMPARE(shownRows(), (QList<int>{0, 4}));
    QCOMPARE(topicList()->item(0)->data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("collapsed"));
    QCOMPARE(selectedRows(), QList<int>{});
    clickArrow(0);
    QCOMPARE(shownRows(), (QList<int>{0, 1, 2, 3, 4, 5}));
    clickArrow(2);
    QCOMPARE(shownRows(), (QList<int>{0, 1, 2, 4, 5}));
    QTest::qWait(300);
    QCOMPARE(browser()->url(), url);
    // The filter shows its matches whatever is folded, without arrows.
    QTest::keyClicks(filter(), QStringLiteral("a  b"));
    QCOMPARE(shownRows(), (QList<int>{0, 2, 3}));
    QVERIFY(!pane()->arrowRect(0).isValid());
    filter()->clear();
    QCOMPARE(shownRows(), (QList<int>{0, 1, 2, 4, 5}));

    // Keys: Right opens, then goes to the first sub-topic; Left goes back
    // up, then folds.
    topicList()->setCurrentRow(2);
    QTRY_COMPARE(fragment(), QStringLiteral("Demo_Appdemo1_Operation"));
    topicList()->setFocus();
    QTest::keyClick(topicList(), Qt::Key_Right);
    QCOMPARE(shownRows(), (QList<int>{0, 1, 2, 3, 4, 5}));
    QTest::keyClick(topicList(), Qt::Key_Right);
    QTRY_COMPARE(fragment(), QStringLiteral("A__B"));
    QTest::keyClick(topicList(), Qt::Key_Left);
    QTRY_COMPARE(fragment(), QStringLiteral("Demo_Appdemo1_Operation"));
    QTest::keyClick(topicList(), Qt::Key_Left);
    QCOMPARE(shownRows(), (QList<int>{0, 1, 2, 4, 5}));
    QCOMPARE(fragment(), QStringLiteral("Demo_Appdemo1_Operation"));

    // A topic folded away that the host asks for comes out in the list.
    writeControlFile("[options]\r\npleasefind=A  B\r\n");
    QTRY_COMPARE(fragment(), QStringLiteral("A__B"));
    QTRY_COMPARE(selectedRows(), QList<int>{3});
    QCOMPARE(shownRows(), (QList<int>{0, 1, 2, 3, 4, 5}));
  }

  // After a search the search box shows the current hit's position, the
  // last one's at first; F3 and Shift+F3 move it, the box outlining that
  // mark; the marks stay white on red and the label keeps the count.
  void hitByHit() {
    search(QStringLiteral("needle"));
    QCOMPARE(searchLabel()->text(), QStringLiteral("5 found"));
    QTRY_COMPARE(searchBar()->positionText(), QStringLiteral("5 of 5"));
    QCOMPARE(control<QLabel>("Label_hit")->text(), QStringLiteral("5 of 5"));
    QTRY_COMPARE(outlinedMark(), 4);
    struct Step {
      Qt::KeyboardModifiers modifiers;
      const char* position;
      int mark;
    };
    for (const Step& step : {Step{Qt::NoModifier, "1 of 5", 0}, Step{Qt::NoModifier, "2 of 5", 1},
                             Step{Qt::ShiftModifier, "1 of 5", 0}, Step{Qt::ShiftModifier, "5 of 5", 4}}) {
      QTest::keyClick(form_.get(), Qt::Key_F3, step.modifiers);
      QTRY_COMPARE(searchBar()->positionText(), QLatin1String(step.position));
      QTRY_COMPARE(outlinedMark(), step.mark);
    }
    QCOMPARE(searchLabel()->text(), QStringLiteral("5 found"));
    QCOMPARE(
        js("document.querySelectorAll('span[style=\"color:white; background-color: red;\"]').length").toInt(),
        5);
    // The outline is a box of its own over the page: no mark changed, and
    // it does not print.
    QCOMPARE(js(QStringLiteral("document.getElementById('%1').parentNode === document.documentElement")
                    .arg(QLatin1String(Vaskhelp::PageSearch::currentMarkId)))
                 .toBool(),
             true);
    QVERIFY(js(QStringLiteral("document.getElementById('%1').textContent")
                   .arg(QLatin1String(Vaskhelp::PageSearch::currentMarkId)))
                .toString()
                .contains(QStringLiteral("@media print")));
    // The outline follows its mark when the page is laid out anew.
    form_->resize(form_->width() + 200, form_->height());
    QTRY_COMPARE(outlinedMark(), 4);
    // A key in the box clears the position with the label; a search that
    // finds nothing shows none.
    QTest::keyClick(searchEdit(), Qt::Key_A);
    QCOMPARE(searchBar()->positionText(), QString());
    QVERIFY(control<QLabel>("Label_hit")->isHidden());
    search(QStringLiteral("no such words"));
    QTest::keyClick(form_.get(), Qt::Key_F3);
    QTest::qWait(300);
    QCOMPARE(searchBar()->positionText(), QString());
    QCOMPARE(searchLabel()->text(), QStringLiteral("not found"));
  }

  // A topic asked for while it is on screen is marked in the list again,
  // brought out of a folded level and scrolled to, the page staying.
  void askingAgainMarksTheTopic() {
    writeControlFile("[options]\r\npleasefind=Main Screen\r\n");
    QTRY_COMPARE(fragment(), QStringLiteral("Main_Screen"));
    QTRY_COMPARE(selectedRows(), QList<int>{1});
    topicList()->clearSelection();
    clickArrow(0);
    QCOMPARE(shownRows(), (QList<int>{0, 4}));
    QSignalSpy loads(browser(), &QWebEngineView::loadStarted);
    for (const QByteArray& asked : {QByteArray("Main Screen"), QByteArray("12")}) {
      topicList()->clearSelection();
      writeControlFile("[options]\r\npleasefind=" + asked + "\r\n");
      QTRY_COMPARE(selectedRows(), QList<int>{1});
      QVERIFY(!topicList()->isRowHidden(1));
    }
    QCOMPARE(loads.count(), 0);
    QCOMPARE(fragment(), QStringLiteral("Main_Screen"));
  }

  // Size, place, divider and zoom come back for the title (any letter
  // case) in the next window; another title opens at the opening size. The
  // host's bounds win over what is remembered.
  void rememberedPerTitle() {
    openWindow(QStringLiteral("Kept Title"), true);
    QTRY_COMPARE(form_->size(), Vaskhelp::WindowMemory::openingSize);
    QTRY_COMPARE(topicList()->width(), Vaskhelp::WindowMemory::openingListWidth);
    form_->resize(800, 560);
    form_->move(120, 90);
    splitter()->setSizes({300, 500});
    browser()->setZoomFactor(1.25);
    QTRY_COMPARE(form_->size(), QSize(800, 560));
    const QPoint place = form_->pos();
    QVERIFY(form_->close());
    QVERIFY(QFile::exists(dir_->filePath(QStringLiteral("config/vaskhelp/windows.ini"))));

    openWindow(QStringLiteral("kept TITLE"), true);
    QTRY_COMPARE(form_->size(), QSize(800, 560));
    QTRY_COMPARE(form_->pos(), place);
    QCOMPARE(topicList()->width(), 300);
    QCOMPARE(browser()->zoomFactor(), 1.25);
    QVERIFY(form_->close());

    openWindow(QStringLiteral("Another Title"), true);
    QTRY_COMPARE(form_->size(), Vaskhelp::WindowMemory::openingSize);
    QCOMPARE(browser()->zoomFactor(), 1.0);
    form_.reset();

    // The host's bounds at start-up, as the outer window's.
    writeBytes(controlFile(),
               "[options]\r\nhelpdir=" + helpDir().toLocal8Bit() + "/\r\nwidth=700\r\nheight=500\r\n");
    form_ = std::make_unique<HelpWindow>(QStringLiteral("Kept Title"), controlFile());
    form_->rememberBetweenRuns();
    form_->start();
    form_->show();
    QTRY_COMPARE_WITH_TIMEOUT(form_->frameGeometry().size(), QSize(700, 500), kDeadline);
    QCOMPARE(topicList()->width(), 300);
  }

  // Every control has a name a screen reader reads; every control the
  // focus reaches is named.
  void accessibleNames() {
    struct Name {
      const char* object;
      const char* name;
    };
    for (const Name& n :
         {Name{"ListBox1", "Topics"}, Name{"Edit_filter", "Filter topics"}, Name{"WebBrowser1", "Help page"},
          Name{"Edit1", "Search"}, Name{"Button_search", "search"}, Name{"BitBtn_Cancel", "Stop"},
          Name{"BitBtn_Unmark", "Unmark"}, Name{"BitBtn_Goback", "Back"}, Name{"BitBtn1", "Close"},
          Name{"Label_search", "Search result"}, Name{"Splitter1", "Divider"}}) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control<QWidget>(n.object));
      QVERIFY2(accessible, n.object);
      QCOMPARE(accessible->text(QAccessible::Name), QLatin1String(n.name));
    }
    // The tree from the window down: every control that takes the focus has
    // a name.
    QList<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(form_.get())};
    int named = 0;
    while (!pending.isEmpty()) {
      QAccessibleInterface* node = pending.takeLast();
      if (!node) continue;
      if (node->state().focusable && !node->state().invisible) {
        QVERIFY2(!node->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(QStringLiteral("%1 %2 role %3")
                                .arg(node->object() ? node->object()->objectName() : QString(),
                                     node->object() ? node->object()->metaObject()->className() : "")
                                .arg(int(node->role()))));
        ++named;
      }
      for (int i = 0; i < node->childCount(); ++i) pending.append(node->child(i));
    }
    QVERIFY(named >= 7);
    // The topics read without their indentation blanks.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(topicList());
    QCOMPARE(list->child(3)->text(QAccessible::Name), QStringLiteral("A  B"));
  }

  // Tab goes from the filter to the list, the page, and the search row; the
  // control that has the focus looks it.
  void tabOrderAndVisibleFocus() {
    search(QStringLiteral("needle"));  // Unmark shows
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    filter()->setFocus(Qt::TabFocusReason);
    auto frameOf = [this](QWidget* focused) -> QWidget* {
      return browser()->isAncestorOf(focused) || focused == browser() ? control<QWidget>("pageFrame")
                                                                      : focused;
    };
    QStringList order;
    QWidget* previous = nullptr;
    QImage previousWithFocus;
    for (int i = 0; i < 9; ++i) {
      QWidget* focused = QApplication::focusWidget();
      QVERIFY(focused);
      const QString name =
          browser()->isAncestorOf(focused) ? QStringLiteral("WebBrowser1") : focused->objectName();
      order.append(name);
      QWidget* shown = frameOf(focused);
      const QImage withFocus = shown->grab().toImage();
      if (previous) {
        // The control left looks other than it did with the focus.
        QVERIFY2(previous->grab().toImage() != previousWithFocus, qPrintable(order.value(order.size() - 2)));
      }
      previous = shown;
      previousWithFocus = withFocus;
      // The page hands the focus on when the engine has looked at the key.
      QTest::keyClick(focused, Qt::Key_Tab);
      QTRY_VERIFY(QApplication::focusWidget() != focused);
      QTest::qWait(200);
    }
    QCOMPARE(order, (QStringList{"Edit_filter", "ListBox1", "WebBrowser1", "Button_search", "Edit1",
                                 "BitBtn_Unmark", "BitBtn_Goback", "BitBtn1", "Edit_filter"}));
    QVERIFY(!control<Vaskhelp::FocusFrame>("pageFrame")->showsFocus());
  }
};

QTEST_MAIN(HelpReaderTest)
#include "helpreader_test.moc"
