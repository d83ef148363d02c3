// Start-up and settings of the viewer's form: controls and their placement,
// the first show, the command line, the one-window-per-title rule, the host
// control file's settings, and the viewer's test probe.
#include "form.h"

#include "ini/inifile.h"
#include "sbrs/sbrs.h"
#include "x11window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>

namespace {

// Design size of the client area and the smallest outer window size.
constexpr int kDesignWidth = 647;
constexpr int kDesignHeight = 466;
// Smallest outer size. FormCreate first applies it to the client area, and FormShow later takes
// the frame off it.
constexpr int kMinWidth = 500;
constexpr int kMinHeight = 350;

// Names read from a command line or a control file may use '\' as the folder
// separator, as written for Windows.
std::string NativeSeparators(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

QPushButton* PictureButton(QWidget* parent, const char* name, const QString& caption, QStyle::StandardPixmap icon) {
  auto* b = new QPushButton(parent->style()->standardIcon(icon), caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

}  // namespace

// Builds the controls and connects them, but reads no settings: that waits for StartOnce. The
// anchor table must be filled before FormCreate runs at the end, because PlaceControls lays out
// just the controls listed there.
Tqzvask_helpf::Tqzvask_helpf(const QStringList& arguments, QWidget* parent)
    : QWidget(parent), arguments_(arguments) {
  setObjectName(QStringLiteral("qzvask_helpf"));
  setWindowTitle(QStringLiteral("vaskhelp"));

  Label_search = new QLabel(QStringLiteral("Label_search"), this);
  Label_search->setObjectName(QStringLiteral("Label_search"));

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::StyledPanel);
  Splitter1 = new QSplitter(Qt::Horizontal, Panel1);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setChildrenCollapsible(false);
  ListBox1 = new QListWidget(Splitter1);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setUniformItemSizes(true);
  WebBrowser1 = new QWebEngineView(Splitter1);
  WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
  Splitter1->addWidget(ListBox1);
  Splitter1->addWidget(WebBrowser1);
  // Stretch 0 lets the topic list keep its width when the window grows; the page, with stretch 1,
  // takes the extra space.
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({152, 646 - 152});
  auto* panelLayout = new QHBoxLayout(Panel1);
  panelLayout->setContentsMargins(1, 1, 1, 1);
  panelLayout->addWidget(Splitter1);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Button_search = new QPushButton(QStringLiteral("search"), this);
  Button_search->setObjectName(QStringLiteral("Button_search"));
  BitBtn_Cancel = PictureButton(this, "BitBtn_Cancel", QStringLiteral("Stop"), QStyle::SP_DialogCancelButton);
  BitBtn_Cancel->hide();
  BitBtn1 = PictureButton(this, "BitBtn1", QStringLiteral("&Close"), QStyle::SP_DialogCloseButton);
  BitBtn_Goback = PictureButton(this, "BitBtn_Goback", QString(), QStyle::SP_ArrowBack);
  BitBtn_Goback->setToolTip(QStringLiteral("back"));
  BitBtn_Unmark = PictureButton(this, "BitBtn_Unmark", QStringLiteral("unmark"), QStyle::SP_DialogResetButton);
  BitBtn_Unmark->hide();
  Timer_IPC = new QTimer(this);
  Timer_IPC->setObjectName(QStringLiteral("Timer_IPC"));
  // The timer is only given its interval here. ReadCommandLine starts it once the first settings
  // are applied, and timer_interval in the control file may have changed it by then.
  Timer_IPC->setInterval(1000);

  // Design rectangles and anchors of the controls (left, top, right, bottom).
  anchored_ = {
      {Label_search, QRect(312, 440, 85, 17), false, false, true, true},
      {Panel1, QRect(0, 4, 646, 425), true, true, true, true},
      {Edit1, QRect(88, 436, 217, 25), true, false, true, true},
      {Button_search, QRect(8, 436, 75, 25), true, false, false, true},
      {BitBtn_Cancel, QRect(312, 436, 75, 25), false, false, true, true},
      {BitBtn1, QRect(565, 435, 75, 25), false, false, true, true},
      {BitBtn_Goback, QRect(484, 435, 37, 25), false, false, true, true},
      {BitBtn_Unmark, QRect(400, 435, 75, 25), false, false, true, true},
  };
  BitBtn_Cancel->raise();  // stands over the label

  connect(Button_search, &QPushButton::clicked, this, &Tqzvask_helpf::Button_searchClick);
  connect(BitBtn_Cancel, &QPushButton::clicked, this, &Tqzvask_helpf::BitBtn_CancelClick);
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
  connect(BitBtn_Goback, &QPushButton::clicked, this, &Tqzvask_helpf::BitBtn_GobackClick);
  connect(BitBtn_Unmark, &QPushButton::clicked, this, &Tqzvask_helpf::BitBtn_UnmarkClick);
  connect(Timer_IPC, &QTimer::timeout, this, &Tqzvask_helpf::Timer_IPCTimer);
  Edit1->installEventFilter(this);

  // Stop is the window's cancel button: Esc presses it while it is visible.
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  esc->setContext(Qt::WindowShortcut);
  connect(esc, &QShortcut::activated, this, [this] {
    if (BitBtn_Cancel->isVisible()) BitBtn_Cancel->click();
  });

  // A selection change counts as a click, whether made with the mouse or the
  // keyboard; a click on the item already selected shows it again.
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
    // A press clears this flag in eventFilter, a selection change sets it and shows the topic, and
    // the itemClicked that follows is then swallowed, so one click does not show the topic twice.
    // On an item already selected nothing sets the flag, so itemClicked shows the topic itself.
    selectionChangedByPress_ = true;
    ListBox1Click();
  });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] {
    if (selectionChangedByPress_) {
      selectionChangedByPress_ = false;
      return;
    }
    ListBox1Click();
  });
  // Mouse presses in a list go to its viewport, so a filter on ListBox1 itself would not see them.
  ListBox1->viewport()->installEventFilter(this);

  // WaitForPageLoad returns at once while this is false, so a search waits only for a load that
  // has begun.
  connect(WebBrowser1, &QWebEngineView::loadStarted, this, [this] { loading_ = true; });
  connect(WebBrowser1, &QWebEngineView::loadFinished, this, &Tqzvask_helpf::PageLoadFinished);
  connect(WebBrowser1, &QWebEngineView::urlChanged, this, [this] { WriteProbe(); });

  // The viewer's test probe: when VASKHELP_PROBE names a file, the viewer
  // writes its state there as one JSON object after each change that tests
  // look at. Without the variable nothing is written.
  probePath_ = qEnvironmentVariable("VASKHELP_PROBE");

  FormCreate();
}

Tqzvask_helpf::~Tqzvask_helpf() = default;

void Tqzvask_helpf::FormCreate() {
  resize(kDesignWidth, kDesignHeight);
  setMinimumSize(kMinWidth, kMinHeight);
  move(0, 0);
  PlaceControls();
}

// Works from the design rectangles, not the current ones, so repeated resizing adds up no drift. A
// control anchored left and right is stretched, one anchored only right is moved. At a client
// width of 747 dx is 100: Edit1 widens from 217 to 317, BitBtn_Cancel moves from 312 to 412, and
// Button_search stays at 8.
void Tqzvask_helpf::PlaceControls() {
  const int dx = width() - kDesignWidth;
  const int dy = height() - kDesignHeight;
  for (const Anchored& a : anchored_) {
    QRect r = a.design;
    if (a.right && a.left) r.setWidth(r.width() + dx);
    else if (a.right) r.moveLeft(r.left() + dx);
    // The same rule for the height: with dy 100 the panel grows from 425 to 525, while the bottom
    // row moves down by 100.
    if (a.bottom && a.top) r.setHeight(r.height() + dy);
    else if (a.bottom) r.moveTop(r.top() + dy);
    a.widget->setGeometry(r);
  }
}

void Tqzvask_helpf::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceControls();
}

void Tqzvask_helpf::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!formShown_) {
    // Set before FormShow runs, because a find request during start-up calls show() again and must
    // not start a second FormShow.
    formShown_ = true;
    FormShow();
  }
}

// Finishes the first show. StartOnce does nothing here if it was called before the window was
// shown; if start-up decided to end, the rest is skipped and Shown stays false.
void Tqzvask_helpf::FormShow() {
  StartOnce();
  if (closing_) return;
  // A topic that a find request showed during start-up stays on screen.
  if (topicAtStart_) ClearSearchLabel();
  else NavigateTopic(QString());
  // Until this is set, ShowTopic takes its start-up branch, which shows the window and sets
  // topicAtStart_.
  Shown = true;
  BitBtn_Cancel->hide();
  // The outer window, frame included, keeps the smallest size.
  QTimer::singleShot(0, this, [this] {
    // Runs from the event loop, after the show event has returned, when the frame size can be
    // known. A frame adding 10 by 30 gives a client minimum of 490 by 320.
    QSize frame = frameGeometry().size() - geometry().size();
    setMinimumSize(std::max(1, kMinWidth - frame.width()), std::max(1, kMinHeight - frame.height()));
  });
}

// Close button, host request and CloseForm on a visible window all end here. StopSearch makes a
// running HighlightAll leave its loop at the next hit, and closing_ silences WriteProbe.
void Tqzvask_helpf::closeEvent(QCloseEvent* event) {
  StopSearch = true;
  Shown = false;
  closing_ = true;
  QWidget::closeEvent(event);
}

// Ends this instance even if its window was never shown. No close event comes in that case, so
// closing_ is set directly, and callers up the chain must test it and return.
void Tqzvask_helpf::CloseForm() {
  closing_ = true;
  Timer_IPC->stop();
  if (isVisible()) close();
}

void Tqzvask_helpf::StartOnce() {
  if (started_) return;
  // Set before the work, since ReadCommandLine can show the window and so reach StartOnce again
  // through FormShow.
  started_ = true;
  setWindowTitle(QString::fromStdString(Sbrs::SafeFormat("vaskhelp (%s:%s:%s/%s/%s)", "qt6", "x11", "11", "12", "2007")));
  ReadCommandLine();
}

// Takes the title and control file from the arguments, hands over to a viewer that already has the
// title, or else loads the first settings and starts polling.
void Tqzvask_helpf::ReadCommandLine() {
  if (commandLineRead_) return;
  commandLineRead_ = true;
  QString title;
  if (arguments_.size() > 1) title = QString::fromStdString(Sbrs::UnderscoresToSpaces(arguments_[1].toStdString()));
  if (arguments_.size() > 2) ControlFileName = NativeSeparators(arguments_[2].toLocal8Bit().toStdString());
  ControlFileName = Sbrs::MakeAbsolute(ControlFileName);

  // A shorter title is ignored: the version caption stays and no other viewer is looked for. The
  // search comes before this window takes the title, so it does not find itself under it.
  if (title.size() >= 2) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      for (const X11Window::TopLevel& w : X11Window::FindByClass("Tqzvask_helpf")) {
        if (QString::fromUtf8(w.caption.data(), static_cast<qsizetype>(w.caption.size())).compare(title, Qt::CaseInsensitive) == 0) {
          // Returning before PollSettings leaves the control file unread and in place, so this
          // instance does not use up a request meant for the running viewer.
          X11Window::Activate(w.id);
          CloseForm();
          return;
        }
      }
    }
    setWindowTitle(title);
  }
  // Forces the first ApplySettings to build the paths and load the index, even when there is no
  // control file or it names no help files.
  ReloadFiles = true;
  PollSettings();
  if (closing_) return;
  // Started last, so no tick can poll while the start-up settings are still being applied.
  Timer_IPC->start();
}

// Used at start-up and on each tick that finds a control file. Without a file ReadSettings changes
// nothing, but ApplySettings still carries out a pending reload.
void Tqzvask_helpf::PollSettings() {
  ReadSettings();
  ApplySettings();
}

void Tqzvask_helpf::ReadSettings() {
  const QString path = QString::fromLocal8Bit(ControlFileName.data(), static_cast<qsizetype>(ControlFileName.size()));
  if (!QFileInfo(path).isFile()) return;
  const Ini::IniFile ini = Ini::IniFile::Load(ControlFileName);
  const char* section = "options";

  // A missing or empty key keeps the current name. A key with a value asks for a reload even if
  // the name is the same as before.
  auto readName = [&](const char* key, std::string& field) {
    std::string v = ini.ReadString(section, key, "");
    if (v.empty()) return;
    field = NativeSeparators(v);
    ReloadFiles = true;
  };
  readName("helpdir", helpops.helpdir);
  // "." becomes an empty prefix, because ApplySettings joins folder and file name without adding a
  // separator.
  if (helpops.helpdir == ".") helpops.helpdir.clear();
  readName("helpname", helpops.helpname);
  readName("helpidx", helpops.helpidx);
  readName("helpnumb", helpops.helpnumb);

  // A missing key arrives as -1, which ApplyBounds takes as "keep the current value".
  ApplyBounds(ini.ReadInteger(section, "top", -1), ini.ReadInteger(section, "left", -1),
              ini.ReadInteger(section, "height", -1), ini.ReadInteger(section, "width", -1));

  PendingFind = ini.ReadString(section, "pleasefind", "");
  // Only noted here; Timer_IPCTimer acts on it at its next tick, so a reload or find request in
  // the same file is carried out first.
  CloseRequested = ini.ReadBool(section, "close", false);
  int interval = ini.ReadInteger(section, "timer_interval", -1);
  // Values of 3 or less, including the -1 of a missing key, leave the interval alone; 4 is the
  // smallest accepted.
  if (interval > 3) Timer_IPC->setInterval(interval);

  // Deleting the file makes each request count once. It goes before ApplySettings runs, so a file
  // the host writes while a topic is being shown is kept for a later tick.
  QFile::remove(path);
}

void Tqzvask_helpf::ApplyBounds(int top, int left, int height, int width) {
  // Values are the outer window's; a negative one keeps the current value.
  QRect outer = frameGeometry();
  QSize frame = outer.size() - geometry().size();
  if (top >= 0 || left >= 0) move(left >= 0 ? left : outer.left(), top >= 0 ? top : outer.top());
  if (height >= 0 || width >= 0) {
    int w = width >= 0 ? width : outer.width();
    int h = height >= 0 ? height : outer.height();
    // move() places the outer frame but resize() sets the client area, so the frame is taken off:
    // a width of 800 with 10 of frame gives 790.
    resize(std::max(w - frame.width(), 1), std::max(h - frame.height(), 1));
  }
}

// Reloads before it handles the find request, because a topic number is looked up in the rows of
// the freshly loaded list.
void Tqzvask_helpf::ApplySettings() {
  ClearSearchLabel();
  if (ReloadFiles) {
    ReloadFiles = false;
    // The folder must already end in '/': "helphtm/" and "vaskhelp.htm" give
    // "helphtm/vaskhelp.htm".
    HelpFilePath = Sbrs::MakeAbsolute(helpops.helpdir + helpops.helpname);
    IndexFilePath = Sbrs::MakeAbsolute(helpops.helpdir + helpops.helpidx);
    NumbersFilePath = Sbrs::MakeAbsolute(helpops.helpdir + helpops.helpnumb);
    LoadIndex();
    // LoadIndex may end the instance when the index cannot be loaded; going on would show a topic
    // in a closing window.
    if (closing_) return;
    LoadNumbers();
    WriteProbe();
  }
  if (!PendingFind.empty()) {
    const int n = Sbrs::ParseInt(PendingFind);
    const QString text = QString::fromLocal8Bit(PendingFind.data(), static_cast<qsizetype>(PendingFind.size()));
    // A positive number is looked up as a topic number, so "12" asks for topic 12; anything else
    // is shown as topic text.
    if (n <= 0) ShowTopic(text);
    else ShowTopicByNumber(n);
    PendingFind.clear();
    // The next two timer ticks each bring the window forward and count this down to 0.
    ForwardTicks = 2;
  }
}

void Tqzvask_helpf::ClearSearchLabel() { Label_search->clear(); }

// Enter in the search box starts the search and is consumed. Other keys only clear the old result
// and pass on to the box, and a press in the list resets the click flag without being held back.
bool Tqzvask_helpf::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    Edit1KeyDown(key->key());
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      DoSearch();
      return true;
    }
  } else if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonPress) {
    selectionChangedByPress_ = false;
  }
  return QWidget::eventFilter(watched, event);
}

void Tqzvask_helpf::Edit1KeyDown(int) { ClearSearchLabel(); }

void Tqzvask_helpf::WriteProbe() {
  if (probePath_.isEmpty() || closing_) return;
  // The page's marks are counted by a script; the state is written when it
  // answers (a page that navigates away may never answer: the next change or
  // tick writes again).
  QPointer<Tqzvask_helpf> self(this);
  // The selector compares the whole style text, so the search script must mark hits with exactly
  // this attribute or they are not counted.
  WebBrowser1->page()->runJavaScript(
      QStringLiteral("document.querySelectorAll('span[style=\"color:white; background-color: red;\"]').length"),
      QWebEngineScript::ApplicationWorld, [self](const QVariant& v) {
        // The answer comes later, when the window may be gone; the guarded pointer is then null
        // and nothing is written.
        if (self) self->WriteProbeFile(v.toInt());
      });
}

// Apart from the mark count, the values are read when the script answers, so they may be newer
// than the change that asked for them.
void Tqzvask_helpf::WriteProbeFile(int marks) {
  QJsonObject o;
  o.insert(QStringLiteral("caption"), windowTitle());
  o.insert(QStringLiteral("url"), WebBrowser1->url().toString());
  o.insert(QStringLiteral("label"), Label_search->text());
  o.insert(QStringLiteral("topics"), ListBox1->count());
  o.insert(QStringLiteral("marks"), marks);
  o.insert(QStringLiteral("interval"), Timer_IPC->interval());
  o.insert(QStringLiteral("pid"), static_cast<qint64>(QCoreApplication::applicationPid()));
  // Written beside the target, then renamed into place.
  QSaveFile f(probePath_);
  // With the fallback off, open fails rather than writing straight into the target, so a reader
  // does not meet a half-written file.
  f.setDirectWriteFallback(false);
  if (!f.open(QIODevice::WriteOnly)) return;
  f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
  // The new content replaces the target only here; without the commit it would be discarded.
  f.commit();
}
