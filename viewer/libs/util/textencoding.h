// The encodings of the viewer's topic files (the help index, the topic
// numbers file): what a Linux editor writes, and what the Windows code page
// of older help was.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace Vaskhelp::Util {

// The text of a file's bytes: UTF-8 when the bytes are valid UTF-8 (a byte
// order mark at the start is dropped), otherwise Windows-1252.
QString decodeTextFile(QByteArrayView bytes);

}  // namespace Vaskhelp::Util
