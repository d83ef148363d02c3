// The viewer's text search in the page shown: every hit is found in document
// order, ignoring case and the difference of straight and curly quotes and
// of the blank and the non-breaking space, wrapped in the mark span (white
// on red), scrolled to and counted. The page-side script (search.js) walks
// the page in slices of a few milliseconds, one script call each, and the
// search gives way to input after each call.
#pragma once

#include "util/responsivewait.h"

#include <QObject>
#include <QString>

#include <functional>

namespace Vaskhelp {

class HelpPage;

class PageSearch : public QObject {
  Q_OBJECT

 public:
  static constexpr int tries = 3;
  // Before each try the page gets this long to load, the window staying
  // responsive.
  static constexpr int waitBeforeTryMs = 500;
  // How long a try waits for a help file still loading.
  static constexpr int pageLoadTimeoutMs = 15000;

  explicit PageSearch(HelpPage* page, QObject* parent = nullptr);

  // Up to `tries` tries of highlightAll, each after a responsive wait of
  // waitBeforeTryMs, with the search text as it is at that moment; a try that
  // fails is followed by the next. The number of hits (0 for none), or -1
  // when every try failed.
  int run(const std::function<QString()>& searchText);

  // Marks every hit of the text in the page shown and returns their number;
  // 0 when no page is shown. A stop request ends it at the last hit counted,
  // which is not marked (before the first hit: at the first one). Throws
  // HelpPage::ScriptError when the page does not load in time or a script
  // fails.
  int highlightAll(const QString& text);

  void requestStop() { stopRequested_ = true; }
  void clearStopRequest() { stopRequested_ = false; }
  bool isStopRequested() const { return stopRequested_; }

  // A script that answers the number of marks in the page.
  static QString markCountScript();
  // A script that makes the next mark (direction 1), the previous one (-1)
  // or the one that is current (0) the current mark, going round at either
  // end, scrolls the page to it (not for 0) and outlines it (the box
  // currentMarkId over it, its span left as it is). It answers [its index,
  // the number of marks], or [-1, 0] without marks. Before the first step
  // the current mark is the last one, which a search leaves on screen.
  static QString stepToMarkScript(int direction);
  // The id of the box that outlines the current mark.
  static constexpr char currentMarkId[] = "__vask_current";

 signals:
  // A hit was counted (the ones before it are marked; it may be too, and is
  // unmarked again if a stop is requested now).
  void hitCounted(int count);

 private:
  // What a call of the page-side step answers.
  struct Step {
    int found;   // hits to count so far: those marked and the next one
    bool over;   // every hit is found and marked: found is the final count
    int marked;  // hits marked so far, the first ones found
  };
  // One slice of the page-side search: finds hits and marks some.
  Step runStep();
  // Ends the search at hit `count` with `marked` hits marked: marks from
  // the count-th on are taken away again.
  int stopAt(int count, int marked);

  HelpPage* page_;
  QString script_;             // search.js
  Util::ResponsiveWait wait_;  // a second search started during a wait does not wait again
  bool stopRequested_ = false;
};

}  // namespace Vaskhelp
