/*
 * Parses a page's HTML with QTextDocument instead of the web engine, so the page's scripts do not
 * run and cannot add links. linksOfFile passes the file's bytes to linksIn, which decodes them,
 * walks the text and resolves each href. sameLink then matches such a link with a URL the engine
 * reports. Nothing is kept between calls.
 */
#include "browser/pagelinks.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>

namespace Vaskhelp::PageLinks {

namespace {

// A help page larger than this is not read for its links.
constexpr qint64 largestPage = qint64(256) * 1024 * 1024;

QString decodedHtml(const QByteArray& html) {
  if (QStringConverter::encodingForHtml(html)) {
    QStringDecoder declared = QStringDecoder::decoderForHtml(html);
    if (declared.isValid()) return declared.decode(html);
  }
  QStringDecoder utf8(QStringConverter::Utf8);
  // decode() converts only on assignment to a QString; with auto, hasError() would be asked before
  // a byte was read.
  const QString text = utf8.decode(html);
  if (!utf8.hasError()) return text;
  return QString::fromLatin1(html);
}

QUrl normalized(const QUrl& url) {
  QUrl result = url.adjusted(QUrl::NormalizePathSegments);
  // A mailto link has no host, so its path stays as it is.
  if (!result.host().isEmpty() && result.path().isEmpty()) result.setPath(QStringLiteral("/"));
  return result;
}

}  // namespace

QList<QUrl> linksIn(const QByteArray& html, const QUrl& page) {
  QTextDocument document;
  document.setHtml(decodedHtml(html));
  QList<QUrl> links;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QString href = it.fragment().charFormat().anchorHref().trimmed();
      if (href.isEmpty()) continue;
      const QUrl link = page.resolved(QUrl(href));
      // A link with partly bold text comes as several fragments with one href; comparing with the
      // last entry drops these repeats.
      if (links.isEmpty() || links.last() != link) links.append(link);
    }
  return links;
}

QList<QUrl> linksOfFile(const QUrl& page) {
  if (!page.isLocalFile()) return {};
  QFile file(page.toLocalFile());
  // An empty list makes the caller refuse the link, so an unreadable page lets none out.
  if (!file.open(QIODevice::ReadOnly) || file.size() > largestPage) return {};
  return linksIn(file.readAll(), page.adjusted(QUrl::RemoveFragment));
}

bool sameLink(const QUrl& a, const QUrl& b) {
  return normalized(a).toString(QUrl::FullyEncoded) == normalized(b).toString(QUrl::FullyEncoded);
}

}  // namespace Vaskhelp::PageLinks
