// The two calls the demo host makes to the desktop: start a program and
// open a document with the user's preferred application.
#pragma once

#include <QString>
#include <QStringList>

// Starts `program` (a path; a relative one is taken from the current folder)
// with `arguments`, detached, in the current folder. Returns at once; a
// program that cannot be started only gets a line on standard error.
void startProgram(const QString& program, const QStringList& arguments);

// Opens the file `path` (relative to the current folder) with the desktop's
// "open" action. A failure only gets a line on standard error.
void shellOpen(const QString& path);
