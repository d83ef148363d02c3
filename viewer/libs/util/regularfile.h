// Reading a small data file of the viewer (the topic index, the topic numbers
// file) whole, safely: only a regular file is read, and no more than a bound,
// so that a FIFO, a device such as /dev/zero or a folder named in its place
// can neither block the viewer nor exhaust its memory.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Vaskhelp::Util {

// The most of a data file the viewer reads.
inline constexpr qsizetype maximumDataFileSize = 16 * 1024 * 1024;

// The bytes of a regular file up to its first NUL byte (left out) and at most
// `limit` bytes; nothing when the path names no regular file (a missing file,
// a folder, a FIFO, a device) or the file cannot be opened or read. A FIFO is
// never opened for reading, so no writer is waited for.
std::optional<QByteArray> readRegularFile(const QString& path, qsizetype limit = maximumDataFileSize);

}  // namespace Vaskhelp::Util
