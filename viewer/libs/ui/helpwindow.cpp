#include "ui/helpwindow.h"

#include "browser/helppage.h"
#include "hostchannel/hostchannel.h"
#include "pagesearch/pagesearch.h"
#include "singleinstance/singleinstance.h"
#include "ui/errorbox.h"
#include "util/filenames.h"
#include "util/safeformat.h"
#include "util/topicnames.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace Vaskhelp {

namespace {

// The window as drawn: a client area of 647 x 466 pixels and the controls'
// rectangles in it; the layouts reproduce them and keep the anchoring (the
// panel grows with the window, the search text box with its width, the
// buttons keep their distance to the right and bottom edges).
constexpr QSize designSize(647, 466);
constexpr QRect panelRect(0, 4, 646, 425);
constexpr QRect searchButtonRect(8, 436, 75, 25);
constexpr QRect searchEditRect(88, 436, 217, 25);
constexpr QRect stopButtonRect(312, 436, 75, 25);  // over the search label
constexpr QRect searchLabelRect(312, 440, 85, 17);
constexpr QRect unmarkButtonRect(400, 435, 75, 25);
constexpr QRect backButtonRect(484, 435, 37, 25);
constexpr QRect closeButtonRect(565, 435, 75, 25);
constexpr int topicListWidth = 152;
// The outer window, frame included, is never smaller.
constexpr QSize minimumWindowSize(500, 350);

constexpr int rightOf(const QRect& r) { return r.left() + r.width(); }
constexpr int bottomOf(const QRect& r) { return r.top() + r.height(); }
constexpr int gapBetween(const QRect& left, const QRect& right) { return right.left() - rightOf(left); }

// After the first show, the frame is looked for this often, at most this
// many times (a desktop without a window manager has none).
constexpr int frameCheckIntervalMs = 20;
constexpr int frameChecks = 150;
// A viewer waits at most this long for another one starting with the same
// title to list its window; the title lock is kept at most this long, its
// window looked for in the list this often.
constexpr int titleLockWaitMs = 10000;
constexpr int listingCheckIntervalMs = 50;
constexpr int listingChecks = titleLockWaitMs / listingCheckIntervalMs;

// A title shorter than this is not used: the caption stays the version
// caption and no other viewer is looked for.
constexpr qsizetype minimumTitleLength = 2;

// The version caption: two build tags and the build date.
constexpr char16_t versionCaptionFormat[] = u"vaskhelp (%s:%s:%s/%s/%s)";
constexpr char toolkitTag[] = "qt6";
constexpr char platformTag[] = "x11";
constexpr char buildDay[] = "11";
constexpr char buildMonth[] = "12";
constexpr char buildYear[] = "2007";

QPushButton* pictureButton(QWidget* parent, const char* objectName, const QString& caption,
                           QStyle::StandardPixmap icon, QRect designRect) {
  auto* button = new QPushButton(parent->style()->standardIcon(icon), caption, parent);
  button->setObjectName(QLatin1String(objectName));
  button->setFixedSize(designRect.size());
  return button;
}

void retainSizeWhenHidden(QWidget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

}  // namespace

HelpWindow::HelpWindow(const QStringList& arguments, QWidget* parent)
    : QWidget(parent), arguments_(arguments), probe_(TestProbe::fromEnvironment()) {
  setObjectName(QStringLiteral("qzvask_helpf"));
  setWindowTitle(QStringLiteral("vaskhelp"));
  createControls();
  layOutControls();

  helpPage_ = new HelpPage(helpView_, this);
  pageSearch_ = new PageSearch(helpPage_, this);
  hostChannel_ = new HostChannel(this);
  connectControls();
  connectKeys();
  connectParts();

  resize(designSize);
  setMinimumSize(minimumWindowSize);
  // The window opens at the top left of the screen.
  move(0, 0);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::createControls() {
  searchLabel_ = new QLabel(QStringLiteral("Label_search"), this);
  searchLabel_->setObjectName(QStringLiteral("Label_search"));
  searchLabel_->setFixedSize(searchLabelRect.size());

  topicPanel_ = new QFrame(this);
  topicPanel_->setObjectName(QStringLiteral("Panel1"));
  topicPanel_->setFrameShape(QFrame::StyledPanel);
  splitter_ = new QSplitter(Qt::Horizontal, topicPanel_);
  splitter_->setObjectName(QStringLiteral("Splitter1"));
  splitter_->setChildrenCollapsible(false);
  topicList_ = new QListWidget(splitter_);
  topicList_->setObjectName(QStringLiteral("ListBox1"));
  topicList_->setUniformItemSizes(true);
  helpView_ = new QWebEngineView(splitter_);
  helpView_->setObjectName(QStringLiteral("WebBrowser1"));
  splitter_->addWidget(topicList_);
  splitter_->addWidget(helpView_);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  splitter_->setSizes({topicListWidth, panelRect.width() - topicListWidth});

  searchEdit_ = new QLineEdit(this);
  searchEdit_->setObjectName(QStringLiteral("Edit1"));
  searchEdit_->setFixedHeight(searchEditRect.height());
  searchButton_ = new QPushButton(QStringLiteral("search"), this);
  searchButton_->setObjectName(QStringLiteral("Button_search"));
  searchButton_->setFixedSize(searchButtonRect.size());
  stopButton_ = pictureButton(this, "BitBtn_Cancel", QStringLiteral("Stop"), QStyle::SP_DialogCancelButton,
                              stopButtonRect);
  stopButton_->hide();
  closeButton_ =
      pictureButton(this, "BitBtn1", QStringLiteral("&Close"), QStyle::SP_DialogCloseButton, closeButtonRect);
  backButton_ = pictureButton(this, "BitBtn_Goback", QString(), QStyle::SP_ArrowBack, backButtonRect);
  backButton_->setToolTip(QStringLiteral("back"));
  unmarkButton_ = pictureButton(this, "BitBtn_Unmark", QStringLiteral("unmark"), QStyle::SP_DialogResetButton,
                                unmarkButtonRect);
  unmarkButton_->hide();
  // Hidden buttons keep their place in the row.
  retainSizeWhenHidden(stopButton_);
  retainSizeWhenHidden(unmarkButton_);
  // Tab goes through the bottom row from left to right.
  setTabOrder(searchButton_, searchEdit_);
  setTabOrder(searchEdit_, stopButton_);
  setTabOrder(stopButton_, unmarkButton_);
  setTabOrder(unmarkButton_, backButton_);
  setTabOrder(backButton_, closeButton_);
}

void HelpWindow::layOutControls() {
  auto* panelLayout = new QHBoxLayout(topicPanel_);
  panelLayout->setContentsMargins(1, 1, 1, 1);
  panelLayout->addWidget(splitter_);

  // Stop stands over the search label while a search runs.
  auto* resultCell = new QGridLayout;
  resultCell->setContentsMargins(0, 0, 0, 0);
  resultCell->addWidget(searchLabel_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
  resultCell->addWidget(stopButton_, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  stopButton_->raise();

  // The search controls stand one pixel lower than the buttons on the right.
  auto* searchRow = new QHBoxLayout;
  searchRow->setSpacing(0);
  searchRow->setContentsMargins(0, searchButtonRect.top() - unmarkButtonRect.top(), 0, 0);
  searchRow->addWidget(searchButton_);
  searchRow->addSpacing(gapBetween(searchButtonRect, searchEditRect));
  searchRow->addWidget(searchEdit_, 1);
  searchRow->addSpacing(gapBetween(searchEditRect, stopButtonRect));
  searchRow->addLayout(resultCell);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->setSpacing(0);
  buttonRow->setContentsMargins(0, 0, 0, bottomOf(searchButtonRect) - bottomOf(unmarkButtonRect));
  buttonRow->addWidget(unmarkButton_);
  buttonRow->addSpacing(gapBetween(unmarkButtonRect, backButtonRect));
  buttonRow->addWidget(backButton_);
  buttonRow->addSpacing(gapBetween(backButtonRect, closeButtonRect));
  buttonRow->addWidget(closeButton_);

  auto* bottomRow = new QHBoxLayout;
  bottomRow->setSpacing(0);
  bottomRow->setContentsMargins(searchButtonRect.left() - panelRect.left(), 0,
                                rightOf(panelRect) - rightOf(closeButtonRect), 0);
  bottomRow->addLayout(searchRow, 1);
  bottomRow->addSpacing(gapBetween(searchLabelRect, unmarkButtonRect));
  bottomRow->addLayout(buttonRow);

  auto* windowLayout = new QVBoxLayout(this);
  windowLayout->setSpacing(0);
  windowLayout->setContentsMargins(panelRect.left(), panelRect.top(), designSize.width() - rightOf(panelRect),
                                   designSize.height() - bottomOf(searchButtonRect));
  windowLayout->addWidget(topicPanel_, 1);
  windowLayout->addSpacing(unmarkButtonRect.top() - bottomOf(panelRect));
  windowLayout->addLayout(bottomRow);
}

void HelpWindow::connectControls() {
  connect(searchButton_, &QPushButton::clicked, this, &HelpWindow::search);
  connect(stopButton_, &QPushButton::clicked, pageSearch_, &PageSearch::requestStop);
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  // Going back with no earlier page does nothing.
  connect(backButton_, &QPushButton::clicked, helpView_, &QWebEngineView::back);
  connect(unmarkButton_, &QPushButton::clicked, this, &HelpWindow::unmark);
  searchEdit_->installEventFilter(this);

  // Stop is the window's cancel button: Esc presses it while it is visible.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, [this] {
    if (stopButton_->isVisible()) stopButton_->click();
  });

  // A selection change counts as a click, whether made with the mouse or the
  // keyboard; a click on the item already selected shows it again.
  connect(topicList_, &QListWidget::itemSelectionChanged, this, [this] {
    selectionChangedByPress_ = true;
    showSelectedTopic();
  });
  connect(topicList_, &QListWidget::itemClicked, this, [this] {
    if (selectionChangedByPress_) {
      selectionChangedByPress_ = false;
      return;
    }
    showSelectedTopic();
  });
  topicList_->viewport()->installEventFilter(this);
}

void HelpWindow::connectKeys() {
  auto windowKey = [this](const QKeySequence& keys, const std::function<void()>& action) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
  };
  windowKey(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { focusSearchEdit(); });
  // F3 and Shift+F3 move between the marks of the last search; they search
  // nothing.
  windowKey(QKeySequence(Qt::Key_F3), [this] { stepToMark(1); });
  windowKey(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { stepToMark(-1); });
  windowKey(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { helpView_->back(); });
  windowKey(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { helpView_->forward(); });
}

void HelpWindow::connectParts() {
  connect(helpPage_, &HelpPage::loadFinished, this, &HelpWindow::writeProbe);
  connect(helpView_, &QWebEngineView::urlChanged, this, &HelpWindow::highlightShownTopic);
  connect(helpView_, &QWebEngineView::urlChanged, this, &HelpWindow::writeProbe);
  connect(pageSearch_, &PageSearch::hitCounted, this, &HelpWindow::searchHit);

  connect(hostChannel_, &HostChannel::boundsRequested, this, &HelpWindow::applyBounds);
  connect(hostChannel_, &HostChannel::settingsApplying, this, &HelpWindow::clearSearchLabel);
  connect(hostChannel_, &HostChannel::helpFilesChanged, this, &HelpWindow::loadHelpFiles);
  connect(hostChannel_, &HostChannel::topicRequested, this, &HelpWindow::showTopic);
  connect(hostChannel_, &HostChannel::topicNumberRequested, this, &HelpWindow::showTopicByNumber);
  connect(hostChannel_, &HostChannel::bringForwardRequested, this, &HelpWindow::bringForward);
  connect(hostChannel_, &HostChannel::closeRequested, this, &QWidget::close);
  connect(hostChannel_, &HostChannel::ticked, this, &HelpWindow::writeProbe);
}

void HelpWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!firstShowDone_) {
    firstShowDone_ = true;
    firstShow();
  }
}

void HelpWindow::firstShow() {
  start();
  if (closing_) return;
  // A topic that a find request showed during start-up stays on screen.
  if (topicShownAtStart_)
    clearSearchLabel();
  else
    navigateTopic(QString());
  onScreen_ = true;
  stopButton_->hide();
  QTimer::singleShot(0, this, [this] { watchFrame(frameChecks); });
  watchListing(listingChecks);
}

// The window manager's frame comes some time after the window is shown.
void HelpWindow::watchFrame(int checksLeft) {
  const QSize frame = frameGeometry().size() - geometry().size();
  if (frame.width() > 0 || frame.height() > 0 || checksLeft <= 1) {
    frameKnown();
    return;
  }
  QTimer::singleShot(frameCheckIntervalMs, this, [this, checksLeft] { watchFrame(checksLeft - 1); });
}

void HelpWindow::frameKnown() {
  frameKnown_ = true;
  // The smallest size counts the frame.
  const QSize frame = frameGeometry().size() - geometry().size();
  setMinimumSize(std::max(1, minimumWindowSize.width() - frame.width()),
                 std::max(1, minimumWindowSize.height() - frame.height()));
  // Bounds asked for before were applied to the client area; now they go to
  // the outer window.
  applyOuterBounds(std::exchange(boundsBeforeFrame_, Bounds{}));
}

// The title lock is let go once the window is in the list where a viewer
// started later looks for it.
void HelpWindow::watchListing(int checksLeft) {
  if (!titleLock_.isHeld()) return;
  if (checksLeft <= 1 || SingleInstance::isListed(this)) {
    titleLock_.release();
    return;
  }
  QTimer::singleShot(listingCheckIntervalMs, this, [this, checksLeft] { watchListing(checksLeft - 1); });
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  titleLock_.release();
  pageSearch_->requestStop();
  onScreen_ = false;
  closing_ = true;
  QWidget::closeEvent(event);
}

void HelpWindow::closeWindow() {
  closing_ = true;
  titleLock_.release();
  hostChannel_->stop();
  if (isVisible()) close();
}

void HelpWindow::start() {
  if (started_) return;
  started_ = true;
  setWindowTitle(
      Util::safeFormat(versionCaptionFormat, toolkitTag, platformTag, buildDay, buildMonth, buildYear));
  readCommandLine();
}

void HelpWindow::readCommandLine() {
  QString title;
  if (arguments_.size() > 1) title = Util::underscoresToSpaces(arguments_[1]);
  QString controlFile = hostChannel_->controlFilePath();
  if (arguments_.size() > 2) controlFile = Util::withNativeSeparators(arguments_[2]);
  hostChannel_->setControlFilePath(Util::makeAbsolute(controlFile));

  if (title.size() >= minimumTitleLength) {
    // A viewer of this title that is starting holds the lock until its
    // window can be found; this one waits for it, then looks.
    titleLock_ = TitleLock::acquire(title, titleLockWaitMs);
    // This window still has the version caption, so it never finds itself.
    if (SingleInstance::handOver(title)) {
      closeWindow();
      return;
    }
    setWindowTitle(title);
  }
  hostChannel_->start();
}

void HelpWindow::applyBounds(int top, int left, int height, int width) {
  const Bounds bounds{top, left, height, width};
  if (!frameKnown_) {
    // Kept to be applied again once the frame is known.
    auto keep = [](int& kept, int value) {
      if (value >= 0) kept = value;
    };
    keep(boundsBeforeFrame_.top, top);
    keep(boundsBeforeFrame_.left, left);
    keep(boundsBeforeFrame_.height, height);
    keep(boundsBeforeFrame_.width, width);
  }
  applyOuterBounds(bounds);
}

void HelpWindow::applyOuterBounds(const Bounds& bounds) {
  // Values are the outer window's; a negative one keeps the current value.
  const QRect outer = frameGeometry();
  const QSize frame = outer.size() - geometry().size();
  if (bounds.top >= 0 || bounds.left >= 0)
    move(bounds.left >= 0 ? bounds.left : outer.left(), bounds.top >= 0 ? bounds.top : outer.top());
  if (bounds.height >= 0 || bounds.width >= 0) {
    int w = bounds.width >= 0 ? bounds.width : outer.width();
    int h = bounds.height >= 0 ? bounds.height : outer.height();
    // No larger than the screen can show; the smallest size still holds.
    if (const QScreen* shownOn = screen()) {
      const QSize available = shownOn->availableGeometry().size();
      w = std::min(w, available.width());
      h = std::min(h, available.height());
    }
    resize(std::max(w - frame.width(), 1), std::max(h - frame.height(), 1));
  }
}

void HelpWindow::loadHelpFiles(const HelpFilePaths& paths) {
  helpFiles_ = paths;
  helpPage_->setHelpFile(paths.helpFile);
  if (!topics_.loadIndex(paths.indexFile)) {
    const QString message = Util::safeFormat(u"Couldn't load %s; sorry", paths.indexFile);
    std::fprintf(stderr, "vaskhelp: %s\n", qPrintable(message));
    std::fflush(stderr);
    showErrorBox(message);
    closeWindow();
    return;
  }
  {
    const QSignalBlocker blocker(topicList_);
    topicList_->clear();
    topicList_->addItems(topics_.texts());
    // A topic too long for the list reads whole in its tool tip.
    for (int row = 0; row < topicList_->count(); ++row) {
      QListWidgetItem* item = topicList_->item(row);
      item->setToolTip(item->text().trimmed());
    }
  }
  if (closing_) return;
  topics_.loadNumbers(paths.numbersFile);
  writeProbe();
}

void HelpWindow::navigateTopic(const QString& topicText) {
  const QString anchor = Util::topicAnchor(topicText);
  clearSearchLabel();
  helpPage_->showAnchor(anchor);
}

void HelpWindow::showSelectedTopic() {
  const QList<QListWidgetItem*> selected = topicList_->selectedItems();
  if (selected.isEmpty()) return;
  navigateTopic(selected.first()->text());
}

// The topic list marks the topic on screen, however it came there (the list,
// a host request, a link, going back), without showing it again.
void HelpWindow::highlightShownTopic() {
  const QString anchor = helpView_->url().fragment(QUrl::FullyDecoded);
  auto shows = [&](int row) { return Util::topicAnchor(topicList_->item(row)->text()) == anchor; };
  // Of topics with the same anchor, the one chosen stays marked.
  int row = topicList_->currentRow();
  if (row < 0 || !shows(row)) {
    row = -1;
    if (!anchor.isEmpty())
      for (int i = 0; i < topicList_->count() && row < 0; ++i)
        if (shows(i)) row = i;
  }
  const QSignalBlocker blocker(topicList_);
  if (row < 0) {
    topicList_->clearSelection();
    return;
  }
  topicList_->setCurrentRow(row);
  topicList_->scrollToItem(topicList_->item(row));
}

void HelpWindow::showTopic(const QString& topicText) {
  if (onScreen_) {
    raise();
    if (!topicText.isEmpty()) navigateTopic(topicText);
  } else {
    // During start-up, before the first show has finished: the topic is
    // shown and stays on screen.
    topicShownAtStart_ = true;
    show();
    navigateTopic(topicText);
  }
}

void HelpWindow::showTopicByNumber(int number) {
  if (topics_.size() == 0) return;
  showTopic(QString());
  const qsizetype row = topics_.rowOfNumber(number);
  if (row >= 0) showTopic(topics_.text(row));
}

void HelpWindow::bringForward() {
  if (!isVisible() || !isEnabled()) return;
  raise();
  SingleInstance::bringToFront(this);
}

void HelpWindow::search() {
  clearSearchLabel();
  pageSearch_->clearStopRequest();
  stopButton_->show();
  // The help file afresh from its top: an earlier search's marks go.
  navigateTopic(QString());
  QCoreApplication::processEvents();
  const QString text = searchEdit_->text();
  if (text.isEmpty() || text == u" ") {
    stopButton_->hide();
    return;
  }
  const int result = pageSearch_->run([this] { return searchEdit_->text(); });
  stopButton_->hide();
  if (result == 0) {
    searchLabel_->setText(QStringLiteral("not found"));
  } else if (result > 0) {
    searchLabel_->setText(Util::safeFormat(u"%d found", result));
    unmarkButton_->show();
  }
  emit searchDone(result);
  writeProbe();
}

void HelpWindow::stepToMark(int direction) {
  helpPage_->runScriptAsync(PageSearch::stepToMarkScript(direction), [](const QVariant&) {});
}

void HelpWindow::focusSearchEdit() {
  searchEdit_->setFocus(Qt::ShortcutFocusReason);
  searchEdit_->selectAll();
}

void HelpWindow::unmark() {
  navigateTopic(QString());
  unmarkButton_->hide();
}

void HelpWindow::clearSearchLabel() { searchLabel_->clear(); }

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == searchEdit_ && event->type() == QEvent::KeyPress) {
    // Every key clears the label; Enter searches and goes no further.
    clearSearchLabel();
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      search();
      return true;
    }
  } else if (watched == topicList_->viewport() && event->type() == QEvent::MouseButtonPress) {
    selectionChangedByPress_ = false;
  }
  return QWidget::eventFilter(watched, event);
}

void HelpWindow::writeProbe() {
  if (!probe_.isEnabled() || closing_) return;
  // The page's marks are counted by a script; the state is written when it
  // answers (a page that navigates away may never answer: the next change or
  // tick writes again).
  QPointer<HelpWindow> self(this);
  helpPage_->runScriptAsync(PageSearch::markCountScript(), [self](const QVariant& marks) {
    if (self) self->writeProbeState(marks.toInt());
  });
}

void HelpWindow::writeProbeState(int marks) {
  TestProbe::State state;
  state.caption = windowTitle();
  state.url = helpView_->url().toString();
  state.label = searchLabel_->text();
  state.topics = topicList_->count();
  state.marks = marks;
  state.interval = hostChannel_->pollInterval();
  probe_.write(state);
}

}  // namespace Vaskhelp
