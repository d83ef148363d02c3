#include "browser/helppage.h"

#include "browser/helpwebpage.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>

namespace Vaskhelp {

HelpPage::HelpPage(QWebEngineView* view, QObject* parent)
    : QObject(parent), view_(view), webPage_(new HelpWebPage(view)) {
  view_->setPage(webPage_);
  webPage_->setHelpFolder(HelpFolder::ofHelpFile(helpFile_));
  connect(view_, &QWebEngineView::loadStarted, this, [this] { loading_ = true; });
  connect(view_, &QWebEngineView::loadFinished, this, &HelpPage::onLoadFinished);
}

QString HelpPage::jsonString(const QString& text) {
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

void HelpPage::setHelpFile(const QString& path) {
  helpFile_ = path;
  webPage_->setHelpFolder(HelpFolder::ofHelpFile(path));
}

bool HelpPage::showAnchor(const QString& anchor) {
  QUrl url = QUrl::fromLocalFile(helpFile_);
  if (!anchor.isEmpty()) url.setFragment(anchor, QUrl::DecodedMode);
  requestedAnchor_ = anchor;
  const QUrl shown = view_->url();
  const bool sameDocument = !anchor.isEmpty() && !loading_ &&
                            url.adjusted(QUrl::RemoveFragment) == shown.adjusted(QUrl::RemoveFragment);
  if (sameDocument && url == shown) {
    scrollToAnchor(anchor);
    return true;
  }
  if (!sameDocument) {
    // The engine would wait for a FIFO's writer, or read a device or a huge
    // file into its memory.
    const Util::FileKind kind = Util::kindOfFile(helpFile_, Util::maximumHelpFileSize);
    if (kind == Util::FileKind::notRegular || kind == Util::FileKind::tooLarge) {
      loading_ = true;
      view_->setUrl(QUrl(QStringLiteral("about:blank")));
      emit helpFileRefused(helpFile_, kind);
      return false;
    }
    loading_ = true;
    // Loading the page on screen again is a reload, for which the engine
    // brings back the old scroll position until the load has finished and the
    // page is scrolled to its anchor; taken to the top first, the page comes
    // back there.
    if (url == shown) scrollToAnchor(QString());
  }
  view_->setUrl(url);
  return false;
}

bool HelpPage::isShown(const QString& anchor) const {
  QUrl url = QUrl::fromLocalFile(helpFile_);
  url.setFragment(anchor, QUrl::DecodedMode);
  return !anchor.isEmpty() && url == view_->url();
}

void HelpPage::scrollToAnchor(const QString& anchor) {
  const QString script =
      anchor.isEmpty()
          ? QStringLiteral("window.scrollTo(0, 0)")
          : QStringLiteral(
                "(function (n) { var e = document.getElementById(n) || document.getElementsByName(n)[0];"
                " if (e) e.scrollIntoView(true); })(%1)")
                .arg(jsonString(anchor));
  webPage_->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

void HelpPage::onLoadFinished(bool ok) {
  loading_ = false;
  // A full load of the requested page shows it at its anchor, or at its top.
  const QUrl shown = view_->url();
  if (ok && shown.adjusted(QUrl::RemoveFragment) == QUrl::fromLocalFile(helpFile_) &&
      shown.fragment(QUrl::FullyDecoded) == requestedAnchor_)
    scrollToAnchor(requestedAnchor_);
  emit loadFinished();
}

void HelpPage::waitForLoad(int timeoutMs) {
  if (!loading_) return;
  QEventLoop loop;
  connect(view_, &QWebEngineView::loadFinished, &loop, [&loop] { loop.exit(0); });
  QTimer::singleShot(timeoutMs, &loop, [&loop] { loop.exit(2); });
  if (loop.exec() != 0 || loading_) throw ScriptError("page did not load");
}

QVariant HelpPage::runScript(const QString& script, int timeoutMs) {
  struct Answer {
    bool done = false;
    QVariant value;
  };
  auto answer = std::make_shared<Answer>();
  QEventLoop loop;
  QPointer<QEventLoop> waiting(&loop);
  // A page that navigates away may never answer: the wait ends then too.
  connect(view_, &QWebEngineView::loadStarted, &loop, [&loop] { loop.exit(1); });
  QTimer timer;
  timer.setSingleShot(true);
  connect(&timer, &QTimer::timeout, &loop, [&loop] { loop.exit(2); });
  timer.start(timeoutMs);
  webPage_->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [answer, waiting](const QVariant& value) {
                            answer->done = true;
                            answer->value = value;
                            if (waiting) waiting->exit(0);
                          });
  const int result = loop.exec();
  if (result != 0 || !answer->done || !answer->value.isValid()) throw ScriptError("page script failed");
  return answer->value;
}

void HelpPage::runScriptAsync(const QString& script,
                              const std::function<void(const QVariant&)>& resultCallback) {
  webPage_->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          webPage_->whileAlive<QVariant>(resultCallback));
}

}  // namespace Vaskhelp
