#include "pagesearch/pagesearch.h"

#include "browser/helppage.h"

#include <QCoreApplication>
#include <QFile>
#include <QWebEngineView>

#include <exception>

namespace Vaskhelp {

namespace {

// The mark span's style, as search.js writes it.
constexpr char markStyle[] = "color:white; background-color: red;";

// search.js defines window.__vask in the viewer's script world unless the
// page already has it.
QString loadSearchScript() {
  QFile file(QStringLiteral(":/vaskhelp/search.js"));
  file.open(QIODevice::ReadOnly);
  return QString::fromUtf8(file.readAll());
}

}  // namespace

PageSearch::PageSearch(HelpPage* page, QObject* parent)
    : QObject(parent), page_(page), script_(loadSearchScript()) {
  setObjectName(QStringLiteral("pageSearch"));
}

QString PageSearch::markCountScript() {
  return QStringLiteral("document.querySelectorAll('span[style=\"%1\"]').length")
      .arg(QLatin1String(markStyle));
}

QString PageSearch::stepToMarkScript(int direction) {
  return QStringLiteral(
             "(function (step) {"
             "  const marks = document.querySelectorAll('span[style=\"%1\"]');"
             "  if (!marks.length) return -1;"
             "  let at = window.__vaskMarkAt;"
             "  if (typeof at !== 'number' || at < 0 || at >= marks.length) at = marks.length - 1;"
             "  at = (at + step + marks.length) % marks.length;"
             "  window.__vaskMarkAt = at;"
             "  marks[at].scrollIntoView(true);"
             "  return at;"
             "})(%2)")
      .arg(QLatin1String(markStyle))
      .arg(direction < 0 ? -1 : 1);
}

int PageSearch::run(const std::function<QString()>& searchText) {
  for (int triesLeft = tries; triesLeft > 0;) {
    try {
      wait_.wait(waitBeforeTryMs);
      return highlightAll(searchText());
    } catch (const std::exception&) {
      --triesLeft;
    }
  }
  return -1;
}

int PageSearch::highlightAll(const QString& text) {
  if (page_->view()->url().isEmpty()) return 0;
  // The whole page is searched: a help file still loading is waited for.
  page_->waitForLoad(pageLoadTimeoutMs);
  if (page_->runScript(script_ + QStringLiteral(";\n__vask.begin(%1)").arg(HelpPage::jsonString(text)))
          .toInt() < 0)
    return 0;
  int count = 0;
  for (;;) {
    const Step step = runStep();
    while (count < step.found) {
      ++count;
      emit hitCounted(count);
      if (stopRequested_) return stopAt(count, step.marked);
    }
    if (step.over) return count;
    QCoreApplication::processEvents();
    // A stop before the first hit ends the search at the first hit.
    if (stopRequested_ && count > 0) return stopAt(count, step.marked);
  }
}

PageSearch::Step PageSearch::runStep() {
  const QVariantList answer = page_->runScript(QStringLiteral("__vask.step()")).toList();
  if (answer.size() != 3) throw HelpPage::ScriptError("page script failed");
  return Step{answer[0].toInt(), answer[1].toBool(), answer[2].toInt()};
}

int PageSearch::stopAt(int count, int marked) {
  // The last hit counted is not marked, every one before it is.
  if (marked >= count) page_->runScript(QStringLiteral("__vask.unmarkFrom(%1)").arg(count - 1));
  return count;
}

}  // namespace Vaskhelp
