#include "ui/helpwindow.h"

#include "browser/helppage.h"
#include "hostchannel/hostchannel.h"
#include "pagesearch/pagesearch.h"
#include "singleinstance/singleinstance.h"
#include "singleinstance/titlehandover.h"
#include "ui/designcontrols.h"
#include "ui/errorbox.h"
#include "ui/searchbar.h"
#include "ui/windowbounds.h"
#include "util/safeformat.h"
#include "util/topicnames.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <cstdio>
#include <functional>

namespace Vaskhelp {

namespace {

using DesignControls::bottomOf;
using DesignControls::gapBetween;
using DesignControls::rightOf;

// The window as drawn: a client area of 647 x 466 pixels and the rectangles
// in it of the panel, the search row (SearchBar) and the buttons; the
// layouts reproduce them and keep the anchoring (the panel grows with the
// window, the search row with its width, the buttons keep their distance to
// the right and bottom edges).
constexpr QSize designSize(647, 466);
constexpr QRect panelRect(0, 4, 646, 425);
constexpr QRect searchBarRect(8, 436, 389, 25);
constexpr QRect unmarkButtonRect(400, 435, 75, 25);
constexpr QRect backButtonRect(484, 435, 37, 25);
constexpr QRect closeButtonRect(565, 435, 75, 25);
constexpr int topicListWidth = 152;

// The version caption: two build tags and a fixed date, the same in every
// build.
constexpr char16_t versionCaptionFormat[] = u"vaskhelp (%s:%s:%s/%s/%s)";
constexpr char toolkitTag[] = "qt6";
constexpr char platformTag[] = "x11";
constexpr char captionDay[] = "11";
constexpr char captionMonth[] = "12";
constexpr char captionYear[] = "2007";

}  // namespace

HelpWindow::HelpWindow(const QString& title, const QString& controlFilePath, QWidget* parent)
    : QWidget(parent), title_(title), probe_(TestProbe::fromEnvironment()) {
  setObjectName(QStringLiteral("qzvask_helpf"));
  setWindowTitle(QStringLiteral("vaskhelp"));
  createControls();
  layOutControls();

  hostChannel_ = new HostChannel(this);
  hostChannel_->setControlFilePath(controlFilePath);
  titleHandOver_ = new TitleHandOver(this);
  connectControls();
  connectKeys();
  connectParts();

  resize(designSize);
  bounds_ = new WindowBounds(this);
  // The window opens at the top left of the screen.
  move(0, 0);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::createControls() {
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
  helpPage_ = new HelpPage(helpView_, this);

  searchBar_ = new SearchBar(helpPage_, this);
  closeButton_ = DesignControls::pictureButton(this, "BitBtn1", QStringLiteral("&Close"),
                                               QStyle::SP_DialogCloseButton, closeButtonRect);
  backButton_ =
      DesignControls::pictureButton(this, "BitBtn_Goback", QString(), QStyle::SP_ArrowBack, backButtonRect);
  backButton_->setToolTip(QStringLiteral("back"));
  unmarkButton_ = DesignControls::pictureButton(this, "BitBtn_Unmark", QStringLiteral("unmark"),
                                                QStyle::SP_DialogResetButton, unmarkButtonRect);
  unmarkButton_->hide();
  // A hidden Unmark keeps its place in the row.
  DesignControls::retainSizeWhenHidden(unmarkButton_);
  // Tab goes through the bottom row from left to right.
  setTabOrder(searchBar_->lastInTabOrder(), unmarkButton_);
  setTabOrder(unmarkButton_, backButton_);
  setTabOrder(backButton_, closeButton_);
}

void HelpWindow::layOutControls() {
  auto* panelLayout = new QHBoxLayout(topicPanel_);
  panelLayout->setContentsMargins(1, 1, 1, 1);
  panelLayout->addWidget(splitter_);

  // The search row stands one pixel lower than the buttons on the right.
  auto* searchRow = new QVBoxLayout;
  searchRow->setContentsMargins(0, searchBarRect.top() - unmarkButtonRect.top(), 0, 0);
  searchRow->addWidget(searchBar_);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->setSpacing(0);
  buttonRow->setContentsMargins(0, 0, 0, bottomOf(searchBarRect) - bottomOf(unmarkButtonRect));
  buttonRow->addWidget(unmarkButton_);
  buttonRow->addSpacing(gapBetween(unmarkButtonRect, backButtonRect));
  buttonRow->addWidget(backButton_);
  buttonRow->addSpacing(gapBetween(backButtonRect, closeButtonRect));
  buttonRow->addWidget(closeButton_);

  auto* bottomRow = new QHBoxLayout;
  bottomRow->setSpacing(0);
  bottomRow->setContentsMargins(searchBarRect.left() - panelRect.left(), 0,
                                rightOf(panelRect) - rightOf(closeButtonRect), 0);
  bottomRow->addLayout(searchRow, 1);
  bottomRow->addSpacing(gapBetween(searchBarRect, unmarkButtonRect));
  bottomRow->addLayout(buttonRow);

  auto* windowLayout = new QVBoxLayout(this);
  windowLayout->setSpacing(0);
  windowLayout->setContentsMargins(panelRect.left(), panelRect.top(), designSize.width() - rightOf(panelRect),
                                   designSize.height() - bottomOf(searchBarRect));
  windowLayout->addWidget(topicPanel_, 1);
  windowLayout->addSpacing(unmarkButtonRect.top() - bottomOf(panelRect));
  windowLayout->addLayout(bottomRow);
}

void HelpWindow::connectControls() {
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  // Going back with no earlier page does nothing.
  connect(backButton_, &QPushButton::clicked, helpView_, &QWebEngineView::back);
  connect(unmarkButton_, &QPushButton::clicked, this, &HelpWindow::unmark);
  connect(searchBar_, &SearchBar::freshPageRequested, this, [this] { navigateTopic(QString()); });
  connect(searchBar_, &SearchBar::finished, this, &HelpWindow::searchFinished);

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
  windowKey(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { searchBar_->focusEdit(); });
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

  connect(hostChannel_, &HostChannel::boundsRequested, this,
          [this](int top, int left, int height, int width) { bounds_->apply(top, left, height, width); });
  connect(hostChannel_, &HostChannel::settingsApplying, searchBar_, &SearchBar::clearResult);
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
    searchBar_->clearResult();
  else
    navigateTopic(QString());
  onScreen_ = true;
  bounds_->watchFrame();
  titleHandOver_->watchListing();
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  titleHandOver_->release();
  searchBar_->stop();
  onScreen_ = false;
  closing_ = true;
  QWidget::closeEvent(event);
}

void HelpWindow::closeWindow() {
  closing_ = true;
  titleHandOver_->release();
  hostChannel_->stop();
  if (isVisible()) close();
}

void HelpWindow::start() {
  if (started_) return;
  started_ = true;
  setWindowTitle(
      Util::safeFormat(versionCaptionFormat, toolkitTag, platformTag, captionDay, captionMonth, captionYear));
  if (!title_.isEmpty()) {
    // This window still has the version caption, so it never finds itself.
    if (titleHandOver_->handOver(title_)) {
      closeWindow();
      return;
    }
    setWindowTitle(title_);
  }
  hostChannel_->start();
}

void HelpWindow::loadHelpFiles(const HelpFilePaths& paths) {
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

// Shows the help file at the anchor of a topic text, or from its top for an
// empty text; clears the search label.
void HelpWindow::navigateTopic(const QString& topicText) {
  const QString anchor = Util::topicAnchor(topicText);
  searchBar_->clearResult();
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

void HelpWindow::searchFinished(int result) {
  if (result > 0) unmarkButton_->show();
  writeProbe();
}

void HelpWindow::stepToMark(int direction) {
  helpPage_->runScriptAsync(PageSearch::stepToMarkScript(direction), [](const QVariant&) {});
}

void HelpWindow::unmark() {
  navigateTopic(QString());
  unmarkButton_->hide();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == topicList_->viewport() && event->type() == QEvent::MouseButtonPress)
    selectionChangedByPress_ = false;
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
  state.label = searchBar_->resultText();
  state.topics = topicList_->count();
  state.marks = marks;
  state.interval = hostChannel_->pollInterval();
  probe_.write(state);
}

}  // namespace Vaskhelp
