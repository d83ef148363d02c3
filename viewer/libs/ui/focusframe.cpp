/*
 * Follows the application's focus changes and repaints a border when focus enters or leaves the
 * content.
 */
#include "ui/focusframe.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

namespace Vaskhelp {

FocusFrame::FocusFrame(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  // Keeps the content off the border, which a child widget would otherwise cover.
  layout->setContentsMargins(lineWidth, lineWidth, lineWidth, lineWidth);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
}

void FocusFrame::setContent(QWidget* content) {
  content_ = content;
  layout()->addWidget(content_);
}

void FocusFrame::focusMoved(QWidget* now) {
  // now is null when no widget has the focus, which counts as outside.
  const bool inside = content_ && now && (now == content_ || content_->isAncestorOf(now));
  if (inside == focused_) return;
  focused_ = inside;
  update();
}

void FocusFrame::paintEvent(QPaintEvent*) {
  if (!focused_) return;
  QPainter painter(this);
  QPen pen(palette().color(QPalette::Highlight), lineWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  // The pen is centred on its path, so a width of 2 needs an inset of 1.
  painter.drawRect(
      QRectF(rect()).adjusted(lineWidth / 2.0, lineWidth / 2.0, -lineWidth / 2.0, -lineWidth / 2.0));
}

}  // namespace Vaskhelp
