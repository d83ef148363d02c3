// Fuzzes the topic index and numbers readers. Input: two bytes giving the
// length of the index text (big-endian), the index text, then the numbers
// text. Beyond not crashing: the topics are the index's lines by a plain
// reference (split at CR, LF or CR LF up to the first NUL, a final break adds
// no line, ';' lines left out); the texts written back one a line read as the
// same topics; reading the numbers twice gives the same numbers; every
// numbered row is found by its number, no later than itself.
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QStringList>

#include "topics/topicindex.h"

using Vaskhelp::TopicIndex;

namespace {

qsizetype topicCountByTheRule(QByteArrayView text) {
  if (const qsizetype nul = text.indexOf('\0'); nul >= 0) text = text.first(nul);
  qsizetype count = 0;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    if (end == start || text[start] != ';') ++count;
    if (end == text.size()) break;
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const QByteArrayView all(reinterpret_cast<const char*>(data) + 2, static_cast<qsizetype>(size - 2));
  const qsizetype indexLength = std::min<qsizetype>((data[0] << 8) | data[1], all.size());
  const QByteArrayView indexText = all.first(indexLength);
  const QByteArrayView numbersText = all.sliced(indexLength);

  TopicIndex index;
  index.readIndex(indexText);
  if (index.size() != topicCountByTheRule(indexText)) std::abort();

  QByteArray written;
  for (const QString& text : index.texts()) written += text.toLocal8Bit() + '\n';
  TopicIndex again;
  again.readIndex(written);
  if (again.texts() != index.texts()) std::abort();

  index.readNumbers(numbersText);
  QList<int> numbers;
  for (qsizetype row = 0; row < index.size(); ++row) numbers.append(index.number(row));
  index.readNumbers(numbersText);
  for (qsizetype row = 0; row < index.size(); ++row) {
    if (index.number(row) != numbers[row]) std::abort();
    const qsizetype found = index.rowOfNumber(numbers[row]);
    if (found < 0 || found > row || index.number(found) != numbers[row]) std::abort();
  }
  return 0;
}
