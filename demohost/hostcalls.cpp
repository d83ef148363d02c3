/*
 * Starts programs and opens documents for the window, reporting a failure on standard error only.
 */
#include "hostcalls.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <cstdio>

// The program runs detached, so it outlives this one and its exit code is not seen.
void start_program(const QString& program, const QStringList& arguments) {
  if (!QProcess::startDetached(program, arguments))
    std::fprintf(stderr, "Appdemo1: cannot start %s\n", qPrintable(program));
}

void shell_open(const QString& path) {
  QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  if (!QDesktopServices::openUrl(url))
    std::fprintf(stderr, "Appdemo1: cannot open %s\n", qPrintable(url.toString()));
}
