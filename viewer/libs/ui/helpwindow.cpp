#include "ui/helpwindow.h"

#include "browser/helppage.h"
#include "hostchannel/hostchannel.h"
#include "pagesearch/pagesearch.h"
#include "singleinstance/singleinstance.h"
#include "singleinstance/titlehandover.h"
#include "ui/designcontrols.h"
#include "ui/errorbox.h"
#include "ui/focusframe.h"
#include "ui/pageprint.h"
#include "ui/pagezoom.h"
#include "ui/searchbar.h"
#include "ui/topicpane.h"
#include "ui/windowbounds.h"
#include "ui/windowmemory.h"
#include "util/safeformat.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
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
#include <optional>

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
  splitter_->setAccessibleName(QStringLiteral("Divider"));
  topicPane_ = new TopicPane(splitter_);
  topicList_ = topicPane_->list();
  auto* pageFrame = new FocusFrame(splitter_);
  pageFrame->setObjectName(QStringLiteral("pageFrame"));
  helpView_ = new QWebEngineView(pageFrame);
  helpView_->setObjectName(QStringLiteral("WebBrowser1"));
  helpView_->setAccessibleName(QStringLiteral("Help page"));
  pageFrame->setContent(helpView_);
  splitter_->addWidget(topicPane_);
  splitter_->addWidget(pageFrame);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  splitter_->setSizes({topicListWidth, panelRect.width() - topicListWidth});
  helpPage_ = new HelpPage(helpView_, this);
  pagePrint_ = new PagePrint(helpPage_, this);
  pagePrint_->setObjectName(QStringLiteral("pagePrint"));

  searchBar_ = new SearchBar(helpPage_, this);
  closeButton_ = DesignControls::pictureButton(this, "BitBtn1", QStringLiteral("&Close"),
                                               QStyle::SP_DialogCloseButton, closeButtonRect);
  backButton_ =
      DesignControls::pictureButton(this, "BitBtn_Goback", QString(), QStyle::SP_ArrowBack, backButtonRect);
  backButton_->setToolTip(QStringLiteral("back"));
  backButton_->setAccessibleName(QStringLiteral("Back"));
  closeButton_->setAccessibleName(QStringLiteral("Close"));
  unmarkButton_ = DesignControls::pictureButton(this, "BitBtn_Unmark", QStringLiteral("unmark"),
                                                QStyle::SP_DialogResetButton, unmarkButtonRect);
  unmarkButton_->setAccessibleName(QStringLiteral("Unmark"));
  unmarkButton_->hide();
  // A hidden Unmark keeps its place in the row.
  DesignControls::retainSizeWhenHidden(unmarkButton_);
  // Tab goes from the topic filter and list to the page
  // (placePageInTabOrder), the search row and the bottom row from left to
  // right.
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
  connect(searchBar_, &SearchBar::freshPageRequested, this, [this] { navigateToAnchor(QString()); });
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
  connect(topicPane_, &TopicPane::topicChosen, this, &HelpWindow::showRow);
  connect(topicPane_->filterEdit(), &QLineEdit::textChanged, this, &HelpWindow::writeProbe);
}

void HelpWindow::connectKeys() {
  auto windowKey = [this](const QKeySequence& keys, const std::function<void()>& action) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
  };
  windowKey(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { searchBar_->focusEdit(); });
  windowKey(QKeySequence(Qt::CTRL | Qt::Key_L), [this] { topicPane_->focusFilter(); });
  // F3 and Shift+F3 move between the marks of the last search; they search
  // nothing.
  windowKey(QKeySequence(Qt::Key_F3), [this] { stepToMark(1); });
  windowKey(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { stepToMark(-1); });
  windowKey(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { helpView_->back(); });
  windowKey(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { helpView_->forward(); });
  // Printing and zoom, as in a web browser; the zoom keys take the steps of
  // Ctrl+wheel.
  windowKey(QKeySequence::Print, [this] { pagePrint_->print(); });
  auto zoomBy = [this](int direction) {
    helpView_->setZoomFactor(PageZoom::step(helpView_->zoomFactor(), direction));
  };
  for (const QKeySequence& keys :
       {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)})
    windowKey(keys, [zoomBy] { zoomBy(1); });
  windowKey(QKeySequence(Qt::CTRL | Qt::Key_Minus), [zoomBy] { zoomBy(-1); });
  windowKey(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { helpView_->setZoomFactor(1.0); });
}

void HelpWindow::connectParts() {
  connect(helpPage_, &HelpPage::loadFinished, this, &HelpWindow::writeProbe);
  connect(helpPage_, &HelpPage::loadFinished, this, &HelpWindow::placePageInTabOrder);
  connect(helpPage_, &HelpPage::helpFileRefused, this, &HelpWindow::reportRefusedHelpFile);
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

// The page comes after the topic list and before the search row. The view
// takes the focus through its focus proxy, which the engine makes once a
// page is shown (and may make anew) and which lands at the end of the
// window's tab order; the view and the proxy are put in their place side by
// side, so that Tab stops at the page once. (The tab order leaves alone a
// widget that takes no focus, as the view without its proxy.)
void HelpWindow::placePageInTabOrder() {
  QWidget* page = helpView_->focusProxy();
  if (!page) return;
  const Qt::FocusPolicy policy = helpView_->focusPolicy();
  helpView_->setFocusProxy(nullptr);
  helpView_->setFocusPolicy(Qt::StrongFocus);
  setTabOrder(topicList_, helpView_);
  setTabOrder(helpView_, page);
  setTabOrder(page, searchBar_->firstInTabOrder());
  helpView_->setFocusPolicy(policy);
  helpView_->setFocusProxy(page);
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
    navigateToAnchor(QString());
  onScreen_ = true;
  bounds_->watchFrame();
  titleHandOver_->watchListing();
}

void HelpWindow::rememberBetweenRuns() {
  memory_ = std::make_unique<WindowMemory>(this, splitter_, helpView_);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  if (memory_ && onScreen_) memory_->save(title_);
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
  // Before the host control file is read: the bounds it asks for win.
  if (memory_) memory_->restore(title_);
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
    topicPane_->setTopics(topics_.texts());
  }
  if (closing_) return;
  topics_.loadNumbers(paths.numbersFile);
  writeProbe();
}

// Shows the help file at an anchor, or from its top for an empty one; clears
// the search label.
void HelpWindow::navigateToAnchor(const QString& anchor) {
  searchBar_->clearResult();
  // A topic asked for again while it is on screen is marked in the list
  // again: the URL does not change.
  const bool again = helpPage_->isShown(anchor);
  helpPage_->showAnchor(anchor);
  if (again) highlightShownTopic();
}

void HelpWindow::reportRefusedHelpFile(const QString& path, Util::FileKind kind) {
  const QString message = kind == Util::FileKind::tooLarge
                              ? Util::safeFormat(u"Couldn't show %s; it is larger than %d MB", path,
                                                 Util::maximumHelpFileSize / (1024 * 1024))
                              : Util::safeFormat(u"Couldn't show %s; it is no regular file", path);
  std::fprintf(stderr, "vaskhelp: %s\n", qPrintable(message));
  std::fflush(stderr);
  showErrorBox(message);
}

void HelpWindow::showSelectedTopic() {
  const QList<QListWidgetItem*> selected = topicList_->selectedItems();
  if (selected.isEmpty()) return;
  navigateToAnchor(topics_.anchor(topicList_->row(selected.first())));
}

void HelpWindow::showRow(int row) {
  {
    const QSignalBlocker blocker(topicList_);
    topicList_->setCurrentRow(row);
  }
  topicList_->setFocus(Qt::OtherFocusReason);
  navigateToAnchor(topics_.anchor(row));
}

// The topic list marks the topic on screen, however it came there (the list,
// a host request, a link, going back), without showing it again.
void HelpWindow::highlightShownTopic() {
  const QString anchor = helpView_->url().fragment(QUrl::FullyDecoded);
  auto shows = [&](int row) { return topics_.anchor(row) == anchor; };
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
  // A topic folded away comes out; one the filter leaves out stays hidden.
  topicPane_->reveal(row);
  topicList_->setCurrentRow(row);
  topicList_->scrollToItem(topicList_->item(row));
}

void HelpWindow::showTopic(const QString& topicText) {
  showTopicAnchor(topicText.isEmpty() ? std::nullopt : std::optional(topics_.anchorOfText(topicText)));
}

void HelpWindow::showTopicAnchor(const std::optional<QString>& anchor) {
  if (onScreen_) {
    raise();
    if (anchor) navigateToAnchor(*anchor);
  } else {
    // During start-up, before the first show has finished: the topic is
    // shown and stays on screen.
    topicShownAtStart_ = true;
    show();
    navigateToAnchor(anchor.value_or(QString()));
  }
}

void HelpWindow::showTopicByNumber(int number) {
  if (topics_.size() == 0) return;
  showTopicAnchor(std::nullopt);
  const qsizetype row = topics_.rowOfNumber(number);
  if (row >= 0) showTopicAnchor(topics_.anchor(row));
}

void HelpWindow::bringForward() {
  if (!isVisible() || !isEnabled()) return;
  raise();
  SingleInstance::bringToFront(this);
}

void HelpWindow::searchFinished(int result) {
  if (result > 0) {
    unmarkButton_->show();
    // The last mark, which the search leaves on screen, is the current one.
    stepToMark(0);
  }
  writeProbe();
}

void HelpWindow::stepToMark(int direction) {
  QPointer<HelpWindow> self(this);
  helpPage_->runScriptAsync(PageSearch::stepToMarkScript(direction), [self](const QVariant& answer) {
    if (!self) return;
    const QVariantList at = answer.toList();
    if (at.size() == 2) self->searchBar_->showPosition(at[0].toInt() + 1, at[1].toInt());
    self->writeProbe();
  });
}

void HelpWindow::unmark() {
  navigateToAnchor(QString());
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
  state.position = searchBar_->positionText();
  state.filter = topicPane_->filterEdit()->text();
  for (int row = 0; row < topicList_->count(); ++row)
    if (topicList_->isRowHidden(row)) ++state.hiddenTopics;
  state.topics = topicList_->count();
  state.marks = marks;
  state.interval = hostChannel_->pollInterval();
  probe_.write(state);
}

}  // namespace Vaskhelp
