// The window's search row: the "search" button, the search text box and the
// result label, with Stop standing over the label while a search runs. It
// drives PageSearch: "search" or Enter in the box searches the page shown,
// Stop or Esc (anywhere in the window) stops a search under way, and the
// label tells the result; the position of the current mark among the marks
// ("3 of 9") stands at the right end of the box. Every key in the box clears
// the label and the position.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Vaskhelp {

class HelpPage;
class PageSearch;

class SearchBar : public QWidget {
  Q_OBJECT

 public:
  explicit SearchBar(HelpPage* page, QWidget* parent = nullptr);

  // The result label's text ("5 found", "not found"); empty when cleared.
  QString resultText() const;
  // The position of the current mark ("3 of 9"); empty when none is shown.
  QString positionText() const;
  // Shows mark `current` (from 1) of `total`; 0 of any number clears it.
  void showPosition(int current, int total);
  // Clears the label and the position.
  void clearResult();
  // Takes the focus to the search box with its text selected.
  void focusEdit();
  // Asks a search under way to stop.
  void stop();
  // The row's first control in the tab order, after the page.
  QWidget* firstInTabOrder() const;
  // The row's last control in the tab order, after which the window's
  // controls follow.
  QWidget* lastInTabOrder() const;

 signals:
  // A search begins: the help file is to be shown afresh from its top, the
  // marks of an earlier search gone. The search goes on once the slots
  // have asked for that.
  void freshPageRequested();
  // A search ended: the number of hits, or -1 when every try failed. An
  // empty or blank search text ends before it searches, without this.
  void finished(int result);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void layOutControls();
  void connectControls();
  void search();
  void placePositionLabel();

  // The controls; hosts and tests know them by these object names.
  QLabel* resultLabel_ = nullptr;        // Label_search
  QLabel* positionLabel_ = nullptr;      // Label_hit, inside the search box
  QLineEdit* searchEdit_ = nullptr;      // Edit1
  QPushButton* searchButton_ = nullptr;  // Button_search
  QPushButton* stopButton_ = nullptr;    // BitBtn_Cancel

  PageSearch* pageSearch_ = nullptr;
};

}  // namespace Vaskhelp
