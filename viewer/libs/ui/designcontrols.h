// Helpers for controls made and placed as the window was drawn: picture
// buttons of the drawn size, hidden controls that keep their place, and the
// distances between drawn rectangles that the layouts reproduce.
#pragma once

#include <QRect>
#include <QStyle>

class QPushButton;
class QString;
class QWidget;

namespace Vaskhelp::DesignControls {

constexpr int rightOf(const QRect& r) { return r.left() + r.width(); }
constexpr int bottomOf(const QRect& r) { return r.top() + r.height(); }
// The horizontal gap from the right edge of one rectangle to the left edge
// of the next.
constexpr int gapBetween(const QRect& left, const QRect& right) { return right.left() - rightOf(left); }

// A button with the style's picture and a caption, of the drawn size.
QPushButton* pictureButton(QWidget* parent, const char* objectName, const QString& caption,
                           QStyle::StandardPixmap icon, QRect designRect);
// A hidden control keeps its place in its layout.
void retainSizeWhenHidden(QWidget* widget);

}  // namespace Vaskhelp::DesignControls
