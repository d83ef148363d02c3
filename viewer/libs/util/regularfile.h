// Reading a small data file of the viewer (the topic index, the topic numbers
// file) whole, safely: only a regular file is read, and no more than a bound,
// so that a FIFO, a device such as /dev/zero or a folder named in its place
// can neither block the viewer nor exhaust its memory. The help file, which
// the web engine reads, is looked at first in the same way.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Vaskhelp::Util {

// The most of a data file the viewer reads.
inline constexpr qsizetype maximumDataFileSize = 16 * 1024 * 1024;

// The largest help file the viewer shows: far more than any help has, far
// less than what would exhaust the web engine's memory.
inline constexpr qint64 maximumHelpFileSize = 64 * 1024 * 1024;

// What a path names, looked at without opening it (symbolic links
// followed).
enum class FileKind {
  missing,     // nothing, or nothing that can be looked at
  notRegular,  // a folder, a FIFO, a device, a socket
  tooLarge,    // a regular file of more than the bound
  fits,        // a regular file within the bound
};
FileKind kindOfFile(const QString& path, qint64 limit);

// The bytes of a regular file up to its first NUL byte (left out) and at most
// `limit` bytes; nothing when the path names no regular file (a missing file,
// a folder, a FIFO, a device) or the file cannot be opened or read. A FIFO is
// never opened for reading, so no writer is waited for.
std::optional<QByteArray> readRegularFile(const QString& path, qsizetype limit = maximumDataFileSize);

}  // namespace Vaskhelp::Util
