#include "desktopcalls.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <cstdio>

void startProgram(const QString& program, const QStringList& arguments) {
  if (!QProcess::startDetached(program, arguments))
    std::fprintf(stderr, "Appdemo1: cannot start %s\n", qPrintable(program));
}

void shellOpen(const QString& path) {
  const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  if (!QDesktopServices::openUrl(url))
    std::fprintf(stderr, "Appdemo1: cannot open %s\n", qPrintable(url.toString()));
}
