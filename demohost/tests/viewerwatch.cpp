/*
 * Collects facts about other processes from /proc, wmctrl, a JSON file, the X server and the
 * screen. Nothing is kept between calls, so each one is a fresh snapshot that a test can poll.
 * Sources that cannot be read give empty results, not errors.
 */
#include "viewerwatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

#include "x11rect.h"

QList<qint64> processesOf(const QString& program) {
  QList<qint64> pids;
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    bool numeric = false;
    qint64 pid = entry.toLongLong(&numeric);
    if (!numeric) continue;
    const QString proc = QStringLiteral("/proc/") + entry;
    // The comparison is exact, so a path that goes through a symbolic link does not match.
    if (QFileInfo(proc + QStringLiteral("/exe")).symLinkTarget() != program) continue;
    // A process that has ended but was not reaped yet counts as gone.
    QFile stat(proc + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray line = stat.readAll();
    // The program name stands in parentheses and may hold some itself, so the last one counts: in
    // "412 (my) app) Z 1" the state Z is two bytes after it.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || line.mid(close + 2, 1) == "Z") continue;
    pids << pid;
  }
  return pids;
}

QList<TopLevelWindow> topLevelWindows() {
  QProcess wmctrl;
  wmctrl.start(QStringLiteral("wmctrl"), {QStringLiteral("-lpx")});
  if (!wmctrl.waitForFinished(10000)) return {};
  QList<TopLevelWindow> windows;
  // id desktop pid instance.class host title...
  const QStringList lines = QString::fromUtf8(wmctrl.readAllStandardOutput()).split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Also drops the empty piece after the final line feed.
    if (fields.size() < 5) continue;
    TopLevelWindow w;
    w.id = fields[0].toULongLong(nullptr, 16);
    w.pid = fields[2].toLongLong();
    w.wmClass = fields[3];
    // The title is all after the host name, whose end is found from the left.
    qsizetype at = 0;
    // Each search starts where the last field ended; from the line's start, desktop "0" would
    // match inside the id "0x01". Cutting the title from the line keeps its double blanks, which
    // the split loses.
    for (int i = 0; i < 5; ++i) {
      at = line.indexOf(fields[i], at) + fields[i].size();
    }
    w.title = line.mid(at + 1);
    windows << w;
  }
  return windows;
}

QList<TopLevelWindow> windowsTitled(const QString& wmClass, const QString& title) {
  QList<TopLevelWindow> found;
  for (const TopLevelWindow& w : topLevelWindows())
    if (w.wmClass == wmClass && w.title == title) found << w;
  return found;
}

QJsonObject readProbe(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Text that does not parse, such as a half-written file, also gives an empty object.
  return QJsonDocument::fromJson(file.readAll()).object();
}

QRect windowRect(quint64 id) {
  const ScreenRect r = x11WindowRect(id);
  return QRect(r.x, r.y, r.width, r.height);
}

QImage grabScreen(const QRect& rect) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || rect.isEmpty()) return {};
  // Window 0 is the root window, so the coordinates are those of the screen.
  return screen->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

bool isBlank(const QImage& image) {
  // An image without pixels skips both loops, so a failed grab counts as blank.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(0, 0)) return false;
  return true;
}
