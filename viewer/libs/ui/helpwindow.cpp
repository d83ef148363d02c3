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
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>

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

QPushButton* pictureButton(QWidget* parent, const char* objectName, const QString& caption, QStyle::StandardPixmap icon,
                           QRect designRect) {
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
  stopButton_ = pictureButton(this, "BitBtn_Cancel", QStringLiteral("Stop"), QStyle::SP_DialogCancelButton, stopButtonRect);
  stopButton_->hide();
  closeButton_ = pictureButton(this, "BitBtn1", QStringLiteral("&Close"), QStyle::SP_DialogCloseButton, closeButtonRect);
  backButton_ = pictureButton(this, "BitBtn_Goback", QString(), QStyle::SP_ArrowBack, backButtonRect);
  backButton_->setToolTip(QStringLiteral("back"));
  unmarkButton_ = pictureButton(this, "BitBtn_Unmark", QStringLiteral("unmark"), QStyle::SP_DialogResetButton, unmarkButtonRect);
  unmarkButton_->hide();
  // Hidden buttons keep their place in the row.
  retainSizeWhenHidden(stopButton_);
  retainSizeWhenHidden(unmarkButton_);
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
  bottomRow->setContentsMargins(searchButtonRect.left() - panelRect.left(), 0, rightOf(panelRect) - rightOf(closeButtonRect), 0);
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

void HelpWindow::connectParts() {
  connect(helpPage_, &HelpPage::loadFinished, this, &HelpWindow::writeProbe);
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
  if (topicShownAtStart_) clearSearchLabel();
  else navigateTopic(QString());
  onScreen_ = true;
  stopButton_->hide();
  // The smallest size counts the frame, known once the window is shown.
  QTimer::singleShot(0, this, [this] {
    const QSize frame = frameGeometry().size() - geometry().size();
    setMinimumSize(std::max(1, minimumWindowSize.width() - frame.width()), std::max(1, minimumWindowSize.height() - frame.height()));
  });
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  pageSearch_->requestStop();
  onScreen_ = false;
  closing_ = true;
  QWidget::closeEvent(event);
}

void HelpWindow::closeWindow() {
  closing_ = true;
  hostChannel_->stop();
  if (isVisible()) close();
}

void HelpWindow::start() {
  if (started_) return;
  started_ = true;
  setWindowTitle(Util::safeFormat(versionCaptionFormat, toolkitTag, platformTag, buildDay, buildMonth, buildYear));
  readCommandLine();
}

void HelpWindow::readCommandLine() {
  QString title;
  if (arguments_.size() > 1) title = Util::underscoresToSpaces(arguments_[1]);
  QString controlFile = hostChannel_->controlFilePath();
  if (arguments_.size() > 2) controlFile = Util::withNativeSeparators(arguments_[2]);
  hostChannel_->setControlFilePath(Util::makeAbsolute(controlFile));

  if (title.size() >= minimumTitleLength) {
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
  // Values are the outer window's; a negative one keeps the current value.
  const QRect outer = frameGeometry();
  const QSize frame = outer.size() - geometry().size();
  if (top >= 0 || left >= 0) move(left >= 0 ? left : outer.left(), top >= 0 ? top : outer.top());
  if (height >= 0 || width >= 0) {
    const int w = width >= 0 ? width : outer.width();
    const int h = height >= 0 ? height : outer.height();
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
