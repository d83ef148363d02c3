// Platforms without a hand-over: every viewer keeps its own window.
#include "singleinstance/singleinstance.h"

#include <QString>
#include <QWidget>

namespace Vaskhelp {

bool SingleInstance::handOver(const QString&) { return false; }

bool SingleInstance::isListed(QWidget*) { return true; }

void SingleInstance::bringToFront(QWidget* window) { window->activateWindow(); }

}  // namespace Vaskhelp
