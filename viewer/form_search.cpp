// Searching the page shown and marking every hit, one hit per page script
// call, giving way to input after each hit.
#include "form.h"

#include "sbrs/sbrs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>
#include <stdexcept>

namespace {

// The page-side search (page/search.js): defines window.__vask in the
// viewer's script world unless the page already has it.
const QString& SearchScript() {
  static const QString script = [] {
    QFile f(QStringLiteral(":/vaskhelp/search.js"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
  }();
  return script;
}

struct ScriptFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

void Tqzvask_helpf::Button_searchClick() { DoSearch(); }

void Tqzvask_helpf::BitBtn_CancelClick() { StopSearch = true; }

void Tqzvask_helpf::BitBtn_UnmarkClick() {
  NavigateTopic(QString());
  BitBtn_Unmark->hide();
}

void Tqzvask_helpf::DoSearch() {
  ClearSearchLabel();
  StopSearch = false;
  BitBtn_Cancel->show();
  NavigateTopic(QString());
  QCoreApplication::processEvents();
  const QString text = Edit1->text();
  if (text.isEmpty() || text == QLatin1String(" ")) {
    BitBtn_Cancel->hide();
    return;
  }
  int result = -1;
  for (int triesLeft = 3; triesLeft > 0;) {
    try {
      Sbrs::WaitPumping(500);
      result = HighlightAll(WebBrowser1, Edit1->text());
      break;
    } catch (const std::exception&) {
      --triesLeft;
    }
  }
  BitBtn_Cancel->hide();
  if (result == 0) {
    Label_search->setText(QStringLiteral("not found"));
  } else if (result > 0) {
    Label_search->setText(QString::fromStdString(Sbrs::SafeFormat("%d found", result)));
    BitBtn_Unmark->show();
  }
  emit searchDone(result);
  WriteProbe();
}

int Tqzvask_helpf::HighlightAll(QWebEngineView* browser, const QString& text) {
  if (browser->url().isEmpty()) return 0;
  // Search the whole page: a help file still loading is waited for.
  WaitForPageLoad(15000);
  if (RunScript(SearchScript() + QStringLiteral(";\n__vask.begin(%1)").arg(JsonString(text))).toInt() < 0) return 0;
  int count = 0;
  bool markPrevious = false;
  for (;;) {
    // One call marks the hit found by the call before (when asked) and
    // finds the next one.
    const QVariant found = RunScript(markPrevious ? QStringLiteral("__vask.step(true)") : QStringLiteral("__vask.step(false)"));
    if (found.toInt() != 1) break;
    ++count;
    emit searchHit(count);
    QCoreApplication::processEvents();
    if (StopSearch) break;  // this hit is counted, not marked
    markPrevious = true;
  }
  return count;
}

QVariant Tqzvask_helpf::RunScript(const QString& script, int timeout_ms) {
  struct Answer {
    bool done = false;
    QVariant value;
  };
  auto answer = std::make_shared<Answer>();
  QEventLoop loop;
  QPointer<QEventLoop> waiting(&loop);
  // A page that navigates away may never answer: the wait ends then too.
  connect(WebBrowser1, &QWebEngineView::loadStarted, &loop, [&loop] { loop.exit(1); });
  QTimer timer;
  timer.setSingleShot(true);
  connect(&timer, &QTimer::timeout, &loop, [&loop] { loop.exit(2); });
  timer.start(timeout_ms);
  WebBrowser1->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [answer, waiting](const QVariant& v) {
    answer->done = true;
    answer->value = v;
    if (waiting) waiting->exit(0);
  });
  const int rc = loop.exec();
  if (rc != 0 || !answer->done || !answer->value.isValid()) throw ScriptFailed("page script failed");
  return answer->value;
}

void Tqzvask_helpf::WaitForPageLoad(int timeout_ms) {
  if (!loading_) return;
  QEventLoop loop;
  connect(WebBrowser1, &QWebEngineView::loadFinished, &loop, [&loop] { loop.exit(0); });
  QTimer::singleShot(timeout_ms, &loop, [&loop] { loop.exit(2); });
  if (loop.exec() != 0 || loading_) throw ScriptFailed("page did not load");
}
