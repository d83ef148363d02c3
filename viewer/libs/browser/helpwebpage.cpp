#include "browser/helpwebpage.h"

#include "browser/pagelinks.h"

#include <QDesktopServices>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>

namespace Vaskhelp {

void HelpRequestGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  if (!folder_.contains(url)) {
    info.block(true);
    return;
  }
  switch (info.resourceType()) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
      documents_ = {url.adjusted(QUrl::RemoveFragment)};
      break;
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
      documents_.append(url.adjusted(QUrl::RemoveFragment));
      break;
    default: break;
  }
}

bool HelpWebPage::isOutsideScheme(const QString& scheme) {
  for (const char* known : {"http", "https", "ftp", "mailto", "file"})
    if (scheme.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) return true;
  return false;
}

HelpWebPage::HelpWebPage(QObject* parent) : QWebEnginePage(parent), guard_(new HelpRequestGuard(this)) {
  QWebEngineSettings* s = settings();
  // What local help needs and no more: its own files, no network, no
  // plugins, nothing kept between runs or taken from the clipboard.
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
  s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
  s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
  s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
  s->setAttribute(QWebEngineSettings::WebGLEnabled, false);
  s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
  setUrlRequestInterceptor(guard_);
  connect(this, &QWebEnginePage::newWindowRequested, this, &HelpWebPage::onNewWindowRequested);
}

void HelpWebPage::setHelpFolder(const HelpFolder& folder) {
  folder_ = folder;
  guard_->setFolder(folder);
}

bool HelpWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (folder_.contains(url)) return true;
  // A frame's blank document loads nothing.
  if (!isMainFrame && url.scheme() == QLatin1String("about")) return true;
  // The pane shows only the help: anything else the reader follows goes to
  // the desktop, and so does a link of the page that the page's script
  // goes to (location.href) as a link would; a frame's own navigation, a
  // form or a redirect goes nowhere. openOutside lets out only links the
  // page's file holds.
  if (type == NavigationTypeLinkClicked || (type == NavigationTypeOther && isMainFrame))
    openOutside(url);
  else
    emit outsideLinkRefused(url);
  return false;
}

void HelpWebPage::onNewWindowRequested(QWebEngineNewWindowRequest& request) {
  const QUrl url = request.requestedUrl();
  // A help page asked for in a window of its own is shown here; the request
  // is not taken up, so no second page is made.
  if (folder_.contains(url)) {
    setUrl(url);
    return;
  }
  if (request.isUserInitiated())
    openOutside(url);
  else
    emit outsideLinkRefused(url);
}

void HelpWebPage::openOutside(const QUrl& url) {
  if (!isOutsideScheme(url.scheme()) || !isLinkOfShownPage(url)) {
    emit outsideLinkRefused(url);
    return;
  }
  QDesktopServices::openUrl(url);
}

bool HelpWebPage::isLinkOfShownPage(const QUrl& url) const {
  QList<QUrl> documents = guard_->documents();
  const QUrl shown = this->url().adjusted(QUrl::RemoveFragment);
  if (folder_.contains(shown) && !documents.contains(shown)) documents.prepend(shown);
  for (const QUrl& document : documents)
    for (const QUrl& link : PageLinks::linksOfFile(document))
      if (PageLinks::sameLink(link, url)) return true;
  return false;
}

}  // namespace Vaskhelp
