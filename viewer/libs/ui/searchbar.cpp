/*
 * Builds the search row and runs one search at a time from the button or Enter. A search first
 * clears the old result, shows Stop and asks for a fresh page, then lets pending events run before
 * it reads the text and hands over to PageSearch. The outcome goes to the result label and out
 * through finished(). The position label lives inside the text box without a layout, so the event
 * filter on the box places it again at each resize, and the same filter clears both labels on a
 * key press.
 */
#include "ui/searchbar.h"

#include "pagesearch/pagesearch.h"
#include "ui/designcontrols.h"
#include "util/safeformat.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

namespace Vaskhelp {

namespace {

// The row as drawn, from its top left corner: the controls' rectangles; the
// search text box grows with the row's width.
constexpr QRect searchButtonRect(0, 0, 75, 25);
constexpr QRect searchEditRect(80, 0, 217, 25);
// Starts 7 pixels after the box ends (80 + 217 = 297, 304 - 297 = 7); the layout takes its spacing
// from such differences, so moving one rectangle changes the gaps beside it.
constexpr QRect stopButtonRect(304, 0, 75, 25);  // over the result label
// Only the size is used. The 4 pixel drop comes from centring the label in the 25 pixel row: (25 -
// 17) / 2 = 4.
constexpr QRect resultLabelRect(304, 4, 85, 17);

}  // namespace

SearchBar::SearchBar(HelpPage* page, QWidget* parent)
    : QWidget(parent), pageSearch_(new PageSearch(page, this)) {
  setObjectName(QStringLiteral("searchBar"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  createControls();
  layOutControls();
  connectControls();
}

void SearchBar::createControls() {
  resultLabel_ = new QLabel(QStringLiteral("Label_search"), this);
  resultLabel_->setObjectName(QStringLiteral("Label_search"));
  resultLabel_->setFixedSize(resultLabelRect.size());
  searchEdit_ = new QLineEdit(this);
  searchEdit_->setObjectName(QStringLiteral("Edit1"));
  searchEdit_->setFixedHeight(searchEditRect.height());
  searchEdit_->setAccessibleName(QStringLiteral("Search"));
  resultLabel_->setAccessibleName(QStringLiteral("Search result"));
  // The position reads dimmed at the right end of the box, as a browser's
  // find bar shows it.
  positionLabel_ = new QLabel(searchEdit_);
  positionLabel_->setObjectName(QStringLiteral("Label_hit"));
  positionLabel_->setAccessibleName(QStringLiteral("Current hit"));
  positionLabel_->setForegroundRole(QPalette::PlaceholderText);
  // The label covers part of the box, so clicks on it must fall through to the text beneath.
  positionLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  positionLabel_->hide();
  searchButton_ = new QPushButton(QStringLiteral("search"), this);
  searchButton_->setObjectName(QStringLiteral("Button_search"));
  searchButton_->setFixedSize(searchButtonRect.size());
  stopButton_ = DesignControls::pictureButton(this, "BitBtn_Cancel", QStringLiteral("Stop"),
                                              QStyle::SP_DialogCancelButton, stopButtonRect);
  stopButton_->setAccessibleName(QStringLiteral("Stop"));
  stopButton_->hide();
  DesignControls::retainSizeWhenHidden(stopButton_);
  // Tab goes through the row from left to right.
  setTabOrder(searchButton_, searchEdit_);
  setTabOrder(searchEdit_, stopButton_);
}

void SearchBar::layOutControls() {
  // Stop stands over the result label while a search runs.
  auto* resultCell = new QGridLayout;
  resultCell->setContentsMargins(0, 0, 0, 0);
  resultCell->addWidget(resultLabel_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
  resultCell->addWidget(stopButton_, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  // Both widgets share one grid cell, so the stacking order decides which is seen and gets the
  // clicks.
  stopButton_->raise();

  auto* row = new QHBoxLayout(this);
  row->setSpacing(0);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(searchButton_);
  row->addSpacing(DesignControls::gapBetween(searchButtonRect, searchEditRect));
  row->addWidget(searchEdit_, 1);
  row->addSpacing(DesignControls::gapBetween(searchEditRect, stopButtonRect));
  row->addLayout(resultCell);
}

void SearchBar::connectControls() {
  connect(searchButton_, &QPushButton::clicked, this, &SearchBar::search);
  connect(stopButton_, &QPushButton::clicked, pageSearch_, &PageSearch::requestStop);
  searchEdit_->installEventFilter(this);

  // Stop is the window's cancel button: Esc presses it while it is visible.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, [this] {
    // click() also works on a hidden button; the check keeps Esc from asking for a stop when no
    // search is running.
    if (stopButton_->isVisible()) stopButton_->click();
  });
}

QString SearchBar::resultText() const { return resultLabel_->text(); }

QString SearchBar::positionText() const {
  // isHidden() tells whether the label itself was hidden, so the answer also holds while the
  // window is not on screen.
  return positionLabel_->isHidden() ? QString() : positionLabel_->text();
}

void SearchBar::showPosition(int current, int total) {
  if (current <= 0) {
    positionLabel_->clear();
    positionLabel_->hide();
    searchEdit_->setTextMargins(0, 0, 0, 0);
  } else {
    positionLabel_->setText(Util::safeFormat(u"%d of %d", current, total));
    positionLabel_->adjustSize();
    positionLabel_->show();
    // Comes after show(), since placing does nothing for a hidden label.
    placePositionLabel();
  }
  // A screen reader hears the count and the position together.
  resultLabel_->setAccessibleDescription(positionText());
}

// Puts the label at the right end of the box, centred in height, and keeps typed text from running
// under it. In a box 217 wide, a label 40 wide stands at x = 217 - 40 - 6 = 171 and the text gets
// a right margin of 46.
void SearchBar::placePositionLabel() {
  if (positionLabel_->isHidden()) return;
  const int margin = 6;
  const QSize size = positionLabel_->sizeHint();
  positionLabel_->setGeometry(searchEdit_->width() - size.width() - margin,
                              (searchEdit_->height() - size.height()) / 2, size.width(), size.height());
  searchEdit_->setTextMargins(0, 0, size.width() + margin, 0);
}

void SearchBar::clearResult() {
  resultLabel_->clear();
  showPosition(0, 0);
}

void SearchBar::focusEdit() {
  searchEdit_->setFocus(Qt::ShortcutFocusReason);
  searchEdit_->selectAll();
}

void SearchBar::stop() { pageSearch_->requestStop(); }

QWidget* SearchBar::firstInTabOrder() const { return searchButton_; }

QWidget* SearchBar::lastInTabOrder() const { return stopButton_; }

void SearchBar::search() {
  clearResult();
  // Reset before Stop appears and before events run, so a press made from then on is not wiped
  // here.
  pageSearch_->clearStopRequest();
  stopButton_->show();
  emit freshPageRequested();
  QCoreApplication::processEvents();
  // Read after the events have run, so typing that was still pending counts. Only an empty text or
  // a single space ends here; two spaces are searched for.
  const QString text = searchEdit_->text();
  if (text.isEmpty() || text == u" ") {
    stopButton_->hide();
    return;
  }
  // The callback reads the box whenever it is called, so it gives the text as it stands then, not
  // the copy tested above.
  const int result = pageSearch_->run([this] { return searchEdit_->text(); });
  stopButton_->hide();
  if (result == 0)
    resultLabel_->setText(QStringLiteral("not found"));
  else if (result > 0)
    resultLabel_->setText(Util::safeFormat(u"%d found", result));
  // A negative result leaves the label empty, as cleared at the start, but is still reported.
  emit finished(result);
}

bool SearchBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == searchEdit_ && event->type() == QEvent::Resize) placePositionLabel();
  if (watched == searchEdit_ && event->type() == QEvent::KeyPress) {
    // Every key clears the label; Enter searches and goes no further.
    clearResult();
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      search();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace Vaskhelp
