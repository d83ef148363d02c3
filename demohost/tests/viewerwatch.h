// Looking at a running viewer from outside: its processes, the top-level
// windows the window manager knows, the state it writes to its probe file,
// and screenshots.
#pragma once

#include <QJsonObject>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// Live processes whose program is the file `program` (absolute path).
QList<qint64> processesOf(const QString& program);

struct TopLevelWindow {
  quint64 id = 0;
  qint64 pid = 0;
  QString wmClass;  // instance.class
  QString title;
};

// The top-level windows the window manager lists (wmctrl -lpx).
QList<TopLevelWindow> topLevelWindows();
QList<TopLevelWindow> windowsTitled(const QString& wmClass, const QString& title);

// The state the viewer last wrote to its probe file (empty when there is
// none yet).
QJsonObject readProbe(const QString& path);

// Where the X window `id` stands on the screen, asked of the X server.
QRect windowRect(quint64 id);

// A part of the screen as the user sees it. The screen rather than a
// window's own contents: the viewer's web view renders through GL into a
// child window that a grab of the window alone can miss.
QImage grabScreen(const QRect& rect);

// True when every pixel of the image has one colour (or it has none).
bool isBlank(const QImage& image);
