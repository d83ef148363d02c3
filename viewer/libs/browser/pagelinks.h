// The links a help page's HTML holds as the file on disk has them: a link
// out of the help is followed only when it is one of these, so that no
// script of the page can send out what it put into a link.
#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

namespace Vaskhelp::PageLinks {

// The targets of the <a href> links in an HTML text (its character set as
// the page declares it, else UTF-8, else Latin-1), resolved against the
// page's URL.
QList<QUrl> linksIn(const QByteArray& html, const QUrl& page);

// The links of the page's file, read afresh; none for a page that is not a
// readable local file.
QList<QUrl> linksOfFile(const QUrl& page);

// Two URLs name the same link once brought to one form as the engine does
// (an empty path of a host is "/", dot segments removed), fragments and
// queries counted.
bool sameLink(const QUrl& a, const QUrl& b);

}  // namespace Vaskhelp::PageLinks
