#include "ui/focusframe.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

namespace Vaskhelp {

FocusFrame::FocusFrame(QWidget* content, QWidget* parent) : QWidget(parent), content_(content) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(lineWidth, lineWidth, lineWidth, lineWidth);
  layout->addWidget(content_);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
}

void FocusFrame::focusMoved(QWidget* now) {
  const bool inside = now && (now == content_ || content_->isAncestorOf(now));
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
  painter.drawRect(
      QRectF(rect()).adjusted(lineWidth / 2.0, lineWidth / 2.0, -lineWidth / 2.0, -lineWidth / 2.0));
}

}  // namespace Vaskhelp
