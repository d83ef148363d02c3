// The web page the help is shown in, kept to the help: it loads only files
// of the help folder (a request guard blocks every other file and the
// network), runs with the engine's features for remote content and plugins
// off, and hands a link out of the help to the desktop's handler, but only a
// link the page's HTML on disk holds, followed by the reader's click or by
// the page's script going there.
#pragma once

#include "browser/helpfolder.h"

#include <QList>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

#include <functional>
#include <memory>

class QWebEngineNewWindowRequest;

namespace Vaskhelp {

// Lets a help page load the files of the help folder and nothing else;
// remembers the documents its frames show.
class HelpRequestGuard : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT

 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  void setFolder(const HelpFolder& folder) { folder_ = folder; }
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

  // The help documents of the page shown: its own and its frames'.
  const QList<QUrl>& documents() const { return documents_; }

 private:
  HelpFolder folder_;
  QList<QUrl> documents_;
};

class HelpWebPage : public QWebEnginePage {
  Q_OBJECT

 public:
  // The schemes a link out of the help may have; the desktop opens them.
  static bool isOutsideScheme(const QString& scheme);

  explicit HelpWebPage(QObject* parent = nullptr);

  void setHelpFolder(const HelpFolder& folder);
  const HelpFolder& helpFolder() const { return folder_; }

  // A callback to give the engine for this page (a script's result, a PDF),
  // dropped once the page is being destroyed. The engine calls the callbacks
  // still pending from its destructor, with an empty answer; the page goes
  // with its view, inside the destruction of the window that asked, whose
  // members are gone by then.
  template <typename Answer>
  std::function<void(const Answer&)> whileAlive(std::function<void(const Answer&)> callback) const {
    return [alive = std::weak_ptr<const char>(alive_), callback = std::move(callback)](const Answer& answer) {
      if (!alive.expired()) callback(answer);
    };
  }

 signals:
  // A link out of the help was refused: not a link of the page's HTML, a
  // scheme the desktop is not given, or not the reader's doing.
  void outsideLinkRefused(const QUrl& url);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

 private:
  void onNewWindowRequested(QWebEngineNewWindowRequest& request);
  void openOutside(const QUrl& url);
  bool isLinkOfShownPage(const QUrl& url) const;

  HelpFolder folder_;
  HelpRequestGuard* guard_;
  // Expires as this class's part of the page is destroyed, before the
  // engine's part answers what is pending.
  std::shared_ptr<const char> alive_ = std::make_shared<const char>('\0');
};

}  // namespace Vaskhelp
