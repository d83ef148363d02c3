// The viewer's one window: the topic list beside the help file in a web
// view, and a search row below. It holds the widgets and wires the parts
// that do the work: TopicIndex (the topic list's files), HostChannel (the
// host control file), SingleInstance (one window per title), HelpPage and
// PageSearch (the page shown and its search) and TestProbe.
#pragma once

#include "hostchannel/helpfiles.h"
#include "probe/testprobe.h"
#include "singleinstance/titlelock.h"
#include "topics/topicindex.h"

#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QWebEngineView;

namespace Vaskhelp {

class HelpPage;
class HostChannel;
class PageSearch;

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  // arguments: the command line, program name first; then optionally the
  // title (underscores for blanks) and the host control file's name.
  explicit HelpWindow(const QStringList& arguments, QWidget* parent = nullptr);
  ~HelpWindow() override;

  // Start-up, once: the version caption, then the command line: the title,
  // the hand-over to a viewer that already shows it, the first reading of the
  // host control file and the topic list. main runs it before the window
  // appears; the first show runs it otherwise.
  void start();
  // True once this window has decided to end (handed over to another viewer,
  // the index could not be loaded, closed), also before it was shown.
  bool isClosing() const { return closing_; }
  // True from the end of the first show until the window closes.
  bool isOnScreen() const { return onScreen_; }
  const HelpFilePaths& helpFiles() const { return helpFiles_; }
  // The topic number of a row of the topic list; 0 when it has none.
  int topicNumber(int row) const { return topics_.number(row); }
  // Shows the help file at the anchor of a topic text, or from its top for
  // an empty text; clears the search label.
  void navigateTopic(const QString& topicText);

 signals:
  // A search counted a hit (before it gives way to input and marks it).
  void searchHit(int count);
  // A search ended: the number of hits, or -1 when every try failed.
  void searchDone(int result);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void layOutControls();
  void connectControls();
  void connectParts();

  void firstShow();
  void watchFrame(int checksLeft);
  void frameKnown();
  void watchListing(int checksLeft);
  void readCommandLine();
  void closeWindow();
  void applyBounds(int top, int left, int height, int width);
  // The window's bounds from the host control file; -1 keeps a value.
  struct Bounds {
    int top = -1;
    int left = -1;
    int height = -1;
    int width = -1;
  };
  void applyOuterBounds(const Bounds& bounds);
  void loadHelpFiles(const HelpFilePaths& paths);
  void showTopic(const QString& topicText);
  void showTopicByNumber(int number);
  void bringForward();
  void showSelectedTopic();
  void highlightShownTopic();
  void stepToMark(int direction);
  void focusSearchEdit();
  void connectKeys();
  void search();
  void unmark();
  void clearSearchLabel();
  void writeProbe();
  void writeProbeState(int marks);

  QStringList arguments_;

  // The controls; hosts and tests know them by these object names.
  QLabel* searchLabel_ = nullptr;        // Label_search
  QFrame* topicPanel_ = nullptr;         // Panel1
  QSplitter* splitter_ = nullptr;        // Splitter1
  QListWidget* topicList_ = nullptr;     // ListBox1
  QWebEngineView* helpView_ = nullptr;   // WebBrowser1
  QLineEdit* searchEdit_ = nullptr;      // Edit1
  QPushButton* searchButton_ = nullptr;  // Button_search
  QPushButton* stopButton_ = nullptr;    // BitBtn_Cancel
  QPushButton* closeButton_ = nullptr;   // BitBtn1
  QPushButton* backButton_ = nullptr;    // BitBtn_Goback
  QPushButton* unmarkButton_ = nullptr;  // BitBtn_Unmark

  HelpPage* helpPage_ = nullptr;
  PageSearch* pageSearch_ = nullptr;
  HostChannel* hostChannel_ = nullptr;
  TopicIndex topics_;
  TestProbe probe_;
  HelpFilePaths helpFiles_;

  // Held from before the look for a viewer with this title until this
  // window is listed where the next one looks.
  TitleLock titleLock_;
  // Bounds asked for before the frame was known (-1: keep): applied again,
  // as the outer window's, once it is.
  Bounds boundsBeforeFrame_;
  bool frameKnown_ = false;

  bool started_ = false;  // start() ran
  bool firstShowDone_ = false;
  bool onScreen_ = false;
  bool topicShownAtStart_ = false;  // a find request showed a topic during start-up
  bool closing_ = false;
  bool selectionChangedByPress_ = false;  // the press that led to a click changed the selection
};

}  // namespace Vaskhelp
