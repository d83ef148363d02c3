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
// The box over the current mark: a yellow outline with a halo, above the
// page, letting clicks through.
constexpr char currentMarkStyle[] =
    "position: absolute; box-sizing: border-box; pointer-events: none; z-index: 2147483647;"
    " border: 2px solid #ffc400; border-radius: 3px; box-shadow: 0 0 0 3px rgba(0, 0, 0, 0.55);";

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
  // The current mark is outlined by a box over it, apart from the marks
  // (their spans stay as they are); the box follows the mark when the page
  // is laid out anew, and is not printed.
  return QStringLiteral(
             "(function (step) {"
             "  const marks = document.querySelectorAll('span[style=\"%1\"]');"
             "  const box = document.getElementById('%3');"
             "  if (!marks.length) { if (box) box.remove(); return [-1, 0]; }"
             "  let at = window.__vaskMarkAt;"
             "  if (typeof at !== 'number' || at < 0 || at >= marks.length) at = marks.length - 1;"
             "  at = (at + step + marks.length) % marks.length;"
             "  window.__vaskMarkAt = at;"
             "  if (step) marks[at].scrollIntoView(true);"
             "  if (!box) {"
             "    const b = document.createElement('div');"
             "    b.id = '%3';"
             "    b.setAttribute('style', '%4');"
             "    const print = document.createElement('style');"
             "    print.textContent = '@media print { #%3 { display: none !important; } }';"
             "    b.appendChild(print);"
             "    document.documentElement.appendChild(b);"
             "    window.addEventListener('resize', () => window.__vaskPlaceCurrent());"
             "  }"
             "  window.__vaskPlaceCurrent = function () {"
             "    const b = document.getElementById('%3');"
             "    const m = document.querySelectorAll('span[style=\"%1\"]')[window.__vaskMarkAt];"
             "    if (!b || !m) return;"
             "    const r = m.getBoundingClientRect();"
             "    b.style.left = (r.left + window.scrollX - 2) + 'px';"
             "    b.style.top = (r.top + window.scrollY - 2) + 'px';"
             "    b.style.width = (r.width + 4) + 'px';"
             "    b.style.height = (r.height + 4) + 'px';"
             "  };"
             "  window.__vaskPlaceCurrent();"
             "  return [at, marks.length];"
             "})(%2)")
      .arg(QLatin1String(markStyle))
      .arg(direction < 0   ? -1
           : direction > 0 ? 1
                           : 0)
      .arg(QLatin1String(currentMarkId))
      .arg(QLatin1String(currentMarkStyle));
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
