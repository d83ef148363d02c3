// The call the demo host makes to the desktop: open a document with the
// user's preferred application.
#pragma once

#include <QString>

// Opens the file `path` (relative to the current folder) with the desktop's
// "open" action. A failure only gets a line on standard error.
void shellOpen(const QString& path);
