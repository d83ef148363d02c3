// The help file in the viewer's web view: showing it at a topic's anchor,
// knowing whether a load is under way, and running the viewer's own scripts
// in it (in a script world the page's scripts cannot see).
#pragma once

#include "util/regularfile.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>

class QWebEngineView;

namespace Vaskhelp {

class HelpWebPage;

class HelpPage : public QObject {
  Q_OBJECT

 public:
  // A page script that did not answer: the page navigated away, the wait
  // timed out, or the script failed.
  struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  static constexpr int scriptTimeoutMs = 10000;

  explicit HelpPage(QWebEngineView* view, QObject* parent = nullptr);

  QWebEngineView* view() const { return view_; }
  // The view's page, kept to the help folder.
  HelpWebPage* webPage() const { return webPage_; }

  // The help file that showAnchor shows; its folder is all the page may
  // load.
  void setHelpFile(const QString& path);
  const QString& helpFile() const { return helpFile_; }

  // Shows the help file at the anchor, or from its top for an empty anchor.
  // Returns before the page is shown. The engine reloads a page given the URL
  // already shown without moving to its anchor, so a topic already on screen
  // is scrolled to instead; a change of anchor within the page shown loads
  // nothing. A help file that is no regular file (a folder, a FIFO, a
  // device) or larger than Util::maximumHelpFileSize is not loaded: the view
  // shows an empty page and helpFileRefused tells why. A missing file is
  // loaded (the engine shows its error page). True when the topic was on
  // screen already and is scrolled to (the view's URL stays as it was).
  bool showAnchor(const QString& anchor);

  // The view shows the help file at this anchor (not empty) now.
  bool isShown(const QString& anchor) const;

  // A load asked for or under way has not finished yet.
  bool isLoading() const { return loading_; }
  // Waits while a load is under way; throws ScriptError when it does not
  // finish in time.
  void waitForLoad(int timeoutMs);

  // Runs a script and waits for its result; throws ScriptError when the page
  // navigates away, the wait times out or the result is invalid.
  QVariant runScript(const QString& script, int timeoutMs = scriptTimeoutMs);
  // Runs a script without waiting; the callback gets its result, unless the
  // page navigates away or is destroyed first.
  void runScriptAsync(const QString& script, const std::function<void(const QVariant&)>& resultCallback);

  // A text as a JavaScript string literal, the only way a text reaches a
  // page script.
  static QString jsonString(const QString& text);

 signals:
  // A load ended (and the page was scrolled to its anchor).
  void loadFinished();
  // showAnchor did not load the help file: its kind (notRegular or
  // tooLarge).
  void helpFileRefused(const QString& path, Util::FileKind kind);

 private:
  void onLoadFinished(bool ok);
  void scrollToAnchor(const QString& anchor);

  QWebEngineView* view_;
  HelpWebPage* webPage_;
  QString helpFile_ = QStringLiteral("vaskhelp.htm");
  QString requestedAnchor_;  // the anchor of the last showAnchor
  bool loading_ = false;
};

}  // namespace Vaskhelp
