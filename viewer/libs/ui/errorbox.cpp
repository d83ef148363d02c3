/*
 * Shows a critical message box and blocks in exec() until the user dismisses it.
 */
#include "ui/errorbox.h"

#include <QMessageBox>
#include <QString>

namespace Vaskhelp {

void showErrorBox(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("vaskhelp"), text, QMessageBox::Ok);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.exec();
}

}  // namespace Vaskhelp
