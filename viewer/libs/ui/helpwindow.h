// The viewer's one window: the topic list beside the help file in a web
// view, and the search row and buttons below. It holds the widgets and wires
// the parts that do the work: TopicIndex (the topic list's files),
// HostChannel (the host control file), TitleHandOver (one window per title),
// WindowBounds (the bounds the host asks for), HelpPage (the page shown),
// SearchBar (the search row and its search) and TestProbe.
#pragma once

#include "hostchannel/helpfiles.h"
#include "probe/testprobe.h"
#include "topics/topicindex.h"
#include "util/regularfile.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QFrame;
class QListWidget;
class QPushButton;
class QSplitter;
class QWebEngineView;

namespace Vaskhelp {

class HelpPage;
class PagePrint;
class HostChannel;
class SearchBar;
class TitleHandOver;
class TopicPane;
class WindowBounds;
class WindowMemory;

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  // title: the title the window is to have (empty: none, the version
  // caption stays); controlFilePath: the host control file, absolute.
  HelpWindow(const QString& title, const QString& controlFilePath, QWidget* parent = nullptr);
  ~HelpWindow() override;

  // Start-up, once: the version caption, then the hand-over to a viewer that
  // already shows the title, the title, the first reading of the host
  // control file and the topic list. main runs it before the window appears;
  // the first show runs it otherwise.
  void start();
  // The window remembers its size, place, divider and zoom for its title
  // between runs (WindowMemory), and opens at a size to read help in when
  // nothing is remembered; bounds the host control file asks for still win.
  // Called before start(); without it the window opens as drawn.
  void rememberBetweenRuns();
  // True once this window has decided to end (handed over to another viewer,
  // the index could not be loaded, closed), also before it was shown.
  bool isClosing() const { return closing_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void layOutControls();
  void connectControls();
  void connectKeys();
  void connectParts();
  void placePageInTabOrder();

  void firstShow();
  void closeWindow();
  void loadHelpFiles(const HelpFilePaths& paths);
  void navigateToAnchor(const QString& anchor);
  void reportRefusedHelpFile(const QString& path, Util::FileKind kind);
  // A host's request for a topic by its text: the window comes forward and
  // shows it (an empty text only brings the window forward).
  void showTopic(const QString& topicText);
  // The window comes forward and shows the help file at the anchor, when
  // there is one; during start-up it is shown, at the anchor or the top.
  void showTopicAnchor(const std::optional<QString>& anchor);
  void showTopicByNumber(int number);
  void bringForward();
  void showSelectedTopic();
  // Selects a row and shows its topic (Enter in the topic filter).
  void showRow(int row);
  void highlightShownTopic();
  // Makes the next (1), previous (-1) or current (0) mark the current one
  // and shows its position in the search row.
  void stepToMark(int direction);
  void searchFinished(int result);
  void unmark();
  void writeProbe();
  void writeProbeState(int marks);

  QString title_;

  // The controls; hosts and tests know them by these object names (the
  // search row's are in SearchBar).
  QFrame* topicPanel_ = nullptr;         // Panel1
  QSplitter* splitter_ = nullptr;        // Splitter1
  TopicPane* topicPane_ = nullptr;       // Edit_filter above ListBox1
  QListWidget* topicList_ = nullptr;     // ListBox1
  QWebEngineView* helpView_ = nullptr;   // WebBrowser1, in a FocusFrame
  SearchBar* searchBar_ = nullptr;       // Button_search, Edit1, Label_search, BitBtn_Cancel
  QPushButton* closeButton_ = nullptr;   // BitBtn1
  QPushButton* backButton_ = nullptr;    // BitBtn_Goback
  QPushButton* unmarkButton_ = nullptr;  // BitBtn_Unmark

  HelpPage* helpPage_ = nullptr;
  PagePrint* pagePrint_ = nullptr;
  HostChannel* hostChannel_ = nullptr;
  WindowBounds* bounds_ = nullptr;
  TitleHandOver* titleHandOver_ = nullptr;
  std::unique_ptr<WindowMemory> memory_;  // set by rememberBetweenRuns
  TopicIndex topics_;
  TestProbe probe_;

  bool started_ = false;  // start() ran
  bool firstShowDone_ = false;
  bool onScreen_ = false;           // from the end of the first show until the window closes
  bool topicShownAtStart_ = false;  // a find request showed a topic during start-up
  bool closing_ = false;
  bool selectionChangedByPress_ = false;  // the press that led to a click changed the selection
};

}  // namespace Vaskhelp
