/*
 * Creates fixed-size picture buttons and lets hidden widgets keep their layout space.
 */
#include "ui/designcontrols.h"

#include <QPushButton>
#include <QSizePolicy>
#include <QString>
#include <QWidget>

namespace Vaskhelp::DesignControls {

QPushButton* pictureButton(QWidget* parent, const char* objectName, const QString& caption,
                           QStyle::StandardPixmap icon, QRect designRect) {
  auto* button = new QPushButton(parent->style()->standardIcon(icon), caption, parent);
  button->setObjectName(QLatin1String(objectName));
  // Only the size of the rectangle is used; its position is left to the caller's layout.
  button->setFixedSize(designRect.size());
  return button;
}

void retainSizeWhenHidden(QWidget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  // Without this, the layout would close the gap when the widget hides.
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

}  // namespace Vaskhelp::DesignControls
