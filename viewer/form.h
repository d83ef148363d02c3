// The viewer's one window, Tqzvask_helpf: a topic list beside a web view of the
// help file, a search row, and a poll timer for the host control file.
// The form's routines are split by concern over form_startup.cpp (start-up,
// settings, the test probe), form_topics.cpp (topic list and navigation),
// form_search.cpp (search and marking) and form_control.cpp (host requests).
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <string>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QTimer;
class QWebEngineView;

// The help files in use: folder (ending in '/', or empty for the program
// folder) and the three file names.
struct Rhelpops {
  std::string helpdir = "helphtm/";
  std::string helpname = "vaskhelp.htm";
  std::string helpidx = "vaskhelp.idx";
  std::string helpnumb = "vaskhelp.num";
};

class Tqzvask_helpf : public QWidget {
  Q_OBJECT

 public:
  // arguments: the command line, program name first.
  explicit Tqzvask_helpf(const QStringList& arguments, QWidget* parent = nullptr);
  ~Tqzvask_helpf() override;

  // Controls, in the order the form declares them.
  QLabel* Label_search;
  QFrame* Panel1;
  QSplitter* Splitter1;
  QListWidget* ListBox1;
  QWebEngineView* WebBrowser1;
  QLineEdit* Edit1;
  QPushButton* Button_search;
  QPushButton* BitBtn_Cancel;
  QPushButton* BitBtn1;
  QPushButton* BitBtn_Goback;
  QPushButton* BitBtn_Unmark;
  QTimer* Timer_IPC;

  // Start-up and settings.
  void StartOnce();
  void ReadCommandLine();
  void PollSettings();
  void ReadSettings();
  void ApplySettings();
  void ClearSearchLabel();
  // True once this instance has decided to end (handed over to another
  // viewer, or the index could not be loaded), also before it was shown.
  bool Closing() const { return closing_; }

  // Topic list and navigation.
  void LoadIndex();
  void LoadNumbers();
  void NavigateTopic(const QString& text);
  void ListBox1Click();
  void BitBtn_GobackClick();
  int TopicNumber(int row) const;

  // Search.
  void Button_searchClick();
  void BitBtn_CancelClick();
  void BitBtn_UnmarkClick();
  void DoSearch();
  int HighlightAll(QWebEngineView* browser, const QString& text);

  // Host control channel.
  void Timer_IPCTimer();
  void ShowTopic(const QString& text);
  void ShowTopicByNumber(int n);
  void BringAppForward();

  // Module state.
  Rhelpops helpops;
  std::string HelpFilePath = "vaskhelp.htm";
  std::string IndexFilePath = "vaskhelp.idx";
  std::string NumbersFilePath = "vaskhelp.num";
  std::string ControlFileName = "vaskhelp.ini";
  bool ReloadFiles = false;
  std::string PendingFind;
  bool CloseRequested = false;
  int ForwardTicks = 0;
  bool StopSearch = false;
  bool Shown = false;

 signals:
  // A search counted a hit (before it gives way to input and marks it).
  void searchHit(int count);
  // A search ended; result as HighlightAll's (or -1 when every try failed).
  void searchDone(int result);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void CloseForm();
  void PlaceControls();
  void ApplyBounds(int top, int left, int height, int width);
  void Edit1KeyDown(int key);

  // Runs a script of the viewer's own in the page and waits for its result;
  // throws when the page navigates away, the wait times out or the script
  // fails.
  QVariant RunScript(const QString& script, int timeout_ms = 10000);
  void WaitForPageLoad(int timeout_ms);
  void PageLoadFinished(bool ok);
  void ScrollToAnchor(const QString& anchor);
  // A text as a JSON string literal, the only way a text reaches a page script.
  static QString JsonString(const QString& s);

  // The viewer's test probe (see form_startup.cpp).
  void WriteProbe();
  void WriteProbeFile(int marks);

  struct Anchored {
    QWidget* widget;
    QRect design;
    bool left, top, right, bottom;
  };
  std::vector<Anchored> anchored_;

  QStringList arguments_;
  bool started_ = false;         // run-once flag of StartOnce
  bool commandLineRead_ = false; // run-once flag of ReadCommandLine
  bool formShown_ = false;       // FormShow ran
  bool topicAtStart_ = false;    // a find request showed a topic during start-up
  bool closing_ = false;
  bool loading_ = false;
  bool selectionChangedByPress_ = false;  // the press that led to a click changed the selection
  QString requestedAnchor_;      // anchor of the last NavigateTopic
  QString probePath_;
};
