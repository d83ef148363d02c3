/*
 * Stores the window's geometry, the splitter's state and the page zoom in an ini file and puts
 * them back. restore() and save() enter the group that groupOf() derives from the title and share
 * the same three keys. Each value is restored on its own, so a missing one does not stop the
 * others.
 */
#include "ui/windowmemory.h"

#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QUrl>
#include <QWebEngineView>
#include <QWidget>

#include <algorithm>

namespace Vaskhelp {

namespace {

constexpr char geometryKey[] = "geometry";
constexpr char dividerKey[] = "divider";
constexpr char zoomKey[] = "zoom";
// The engine's range of zoom factors.
constexpr double smallestZoom = 0.25;
constexpr double largestZoom = 5.0;

QString settingsFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/vaskhelp/windows.ini");
}

// One group per title; its text escaped, so no title reads as a path of
// groups.
QString groupOf(const QString& title) {
  if (title.isEmpty()) return QStringLiteral("untitled");
  // The title "A/B" gives title-a%2Fb. The prefix keeps a window titled "untitled" apart from one
  // without a title.
  return QStringLiteral("title-") + QString::fromLatin1(QUrl::toPercentEncoding(title.toCaseFolded()));
}

}  // namespace

WindowMemory::WindowMemory(QWidget* window, QSplitter* splitter, QWebEngineView* view)
    : window_(window), splitter_(splitter), view_(view) {}

void WindowMemory::restore(const QString& title) {
  QSettings kept(settingsFile(), QSettings::IniFormat);
  kept.beginGroup(groupOf(title));
  if (!window_->restoreGeometry(kept.value(QLatin1String(geometryKey)).toByteArray())) {
    QSize size = openingSize;
    // With 1024 x 768 available, 960 x 720 is cut to 922 x 691.
    if (const QScreen* screen = window_->screen())
      size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    window_->resize(size.expandedTo(window_->minimumSize()));
    const QList<int> sizes = splitter_->sizes();
    if (sizes.size() == 2)
      splitter_->setSizes({openingListWidth, std::max(1, sizes[0] + sizes[1] - openingListWidth)});
  }
  // Must follow the opening sizes: an empty state is refused and leaves them in place.
  splitter_->restoreState(kept.value(QLatin1String(dividerKey)).toByteArray());
  bool read = false;
  const double zoom = kept.value(QLatin1String(zoomKey)).toDouble(&read);
  // A missing, unreadable or out-of-range zoom leaves the view's factor as it is.
  if (read && zoom >= smallestZoom && zoom <= largestZoom) view_->setZoomFactor(zoom);
}

void WindowMemory::save(const QString& title) const {
  QSettings kept(settingsFile(), QSettings::IniFormat);
  kept.beginGroup(groupOf(title));
  kept.setValue(QLatin1String(geometryKey), window_->saveGeometry());
  kept.setValue(QLatin1String(dividerKey), splitter_->saveState());
  kept.setValue(QLatin1String(zoomKey), view_->zoomFactor());
}

}  // namespace Vaskhelp
