/*
 * Makes the path absolute first, because a file URL cannot depend on the current folder.
 */
#include "desktopcalls.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>

void shellOpen(const QString& path) {
  const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  if (!QDesktopServices::openUrl(url))
    std::fprintf(stderr, "Appdemo1: cannot open %s\n", qPrintable(url.toString()));
}
