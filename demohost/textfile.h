// Whole-file writes of the small text files the demo host hands to others.
#pragma once

#include <QString>
#include <QStringList>

// Writes `lines` to `path` in the locale's encoding, every line ended by
// carriage return and line feed. The text goes to a temporary file beside
// `path` that is renamed over it once complete, so a reader polling for
// `path` sees either no file, the old file or the whole new one.
// Returns false, leaving `path` as it was, when anything fails.
bool writeTextFile(const QString& path, const QStringList& lines);
