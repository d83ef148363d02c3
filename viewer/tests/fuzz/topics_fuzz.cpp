// Fuzzes the topic index and numbers readers. Input: two bytes giving the
// length of the index text (big-endian), the index text, then the numbers
// text. Beyond not crashing: the topics are the index's lines by a plain
// reference (split at CR, LF or CR LF up to the first NUL, after a UTF-8
// byte order mark of a text that is UTF-8, a final break adds no line, ';'
// lines left out); the texts written back one a line ('&', line breaks, a
// leading ';' and U+FEFF as character references) read as the same topics;
// reading the numbers twice gives the same numbers; every numbered row is
// found by its number, no later than itself; every topic's anchor is found
// by its text.
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QStringDecoder>
#include <QStringList>

#include "topics/topicindex.h"

using Vaskhelp::TopicIndex;

namespace {

qsizetype topicCountByTheRule(QByteArrayView text) {
  if (const qsizetype nul = text.indexOf('\0'); nul >= 0) text = text.first(nul);
  if (text.startsWith("\xef\xbb\xbf")) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(text);
    if (!utf8.hasError()) text = text.sliced(3);
  }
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

// Without the characters of code 32 or less around it, as a request is
// trimmed.
QStringView trimmed(QStringView text) {
  while (!text.isEmpty() && text.front().unicode() <= 32) text = text.sliced(1);
  while (!text.isEmpty() && text.back().unicode() <= 32) text.chop(1);
  return text;
}

// A topic text as an index line that reads back as the same text.
QByteArray indexLine(const QString& text) {
  QString line;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'&')
      line += u"&amp;";
    else if (c == u'\r' || c == u'\n' || c == QChar::ByteOrderMark || (i == 0 && c == u';'))
      line += QStringLiteral("&#%1;").arg(c.unicode());
    else
      line += c;
  }
  return line.toUtf8() + '\n';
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
  for (const QString& text : index.texts()) written += indexLine(text);
  TopicIndex again;
  again.readIndex(written);
  if (again.texts() != index.texts()) std::abort();

  // A topic's text asks for the anchor of the first topic with that text.
  const QStringList texts = index.texts();
  for (qsizetype row = 0; row < texts.size(); ++row) {
    const QStringView key = trimmed(texts[row]);
    if (key.isEmpty()) continue;
    qsizetype first = 0;
    while (trimmed(texts[first]) != key) ++first;
    if (index.anchorOfText(texts[row]) != index.anchor(first)) std::abort();
  }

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
