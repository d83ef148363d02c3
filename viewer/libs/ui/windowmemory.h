// The window's size, place, divider and zoom, remembered per title between
// runs in the user's configuration folder ($XDG_CONFIG_HOME/vaskhelp/
// windows.ini), titles compared ignoring letter case; a window without a
// title has one place of its own. A window with nothing remembered opens at
// a size to read help in, within the screen.
#pragma once

#include <QSize>
#include <QString>

class QSplitter;
class QWebEngineView;
class QWidget;

namespace Vaskhelp {

class WindowMemory {
 public:
  // The window's size when nothing is remembered, and the topic list's
  // width then; at most what the screen shows.
  static constexpr QSize openingSize{960, 720};
  static constexpr int openingListWidth = 220;

  WindowMemory(QWidget* window, QSplitter* splitter, QWebEngineView* view);

  // Gives the window what is remembered for the title, or the opening size.
  void restore(const QString& title);
  // Keeps the window's state for the title.
  void save(const QString& title) const;

 private:
  QWidget* window_;
  QSplitter* splitter_;
  QWebEngineView* view_;
};

}  // namespace Vaskhelp
