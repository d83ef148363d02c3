#include "topics/topicindex.h"

#include "util/lenientint.h"
#include "util/regularfile.h"
#include "util/textlines.h"

#include <QBuffer>
#include <QHash>

namespace Vaskhelp {

namespace {

// A topic text as the numbers file is matched against it: without its
// indentation (leading spaces and tabs), letter case folded.
QString matchKey(const QString& text) {
  qsizetype start = 0;
  while (start < text.size() && (text[start] == u' ' || text[start] == u'\t')) ++start;
  return text.mid(start).toCaseFolded();
}

}  // namespace

bool TopicIndex::loadIndex(const QString& path) {
  const std::optional<QByteArray> text = Util::readRegularFile(path);
  if (!text) return false;
  readIndex(*text);
  return true;
}

void TopicIndex::readIndex(QByteArrayView text) {
  if (const qsizetype nul = text.indexOf('\0'); nul >= 0) text.truncate(nul);
  QList<Topic> topics;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    const QByteArrayView line(text.constData() + start, end - start);
    if (Util::charAt(line, 1) != ';') topics.append(Topic{QString::fromLocal8Bit(line), 0});
    if (end == text.size()) break;
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  topics_ = std::move(topics);
}

void TopicIndex::loadNumbers(const QString& path) {
  if (const std::optional<QByteArray> text = Util::readRegularFile(path)) readNumbers(*text);
}

void TopicIndex::readNumbers(QByteArrayView text) {
  if (const qsizetype nul = text.indexOf('\0'); nul >= 0) text.truncate(nul);
  QByteArray bytes = text.toByteArray();
  QBuffer file(&bytes);
  file.open(QIODevice::ReadOnly);
  QHash<QString, qsizetype> firstRow;  // by matchKey
  for (qsizetype row = topics_.size() - 1; row >= 0; --row) firstRow.insert(matchKey(topics_[row].text), row);
  QByteArray line;
  while (Util::readTextLine(file, line)) {
    if (Util::charAt(line, 1) == ';') continue;
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) continue;
    const int number = Util::parseInt(QString::fromLocal8Bit(line.mid(equals + 1, maximumNumberLength)));
    const auto found = firstRow.constFind(matchKey(QString::fromLocal8Bit(line.left(equals))));
    if (found != firstRow.constEnd()) topics_[found.value()].number = number;
  }
}

QStringList TopicIndex::texts() const {
  QStringList result;
  result.reserve(topics_.size());
  for (const Topic& topic : topics_) result.append(topic.text);
  return result;
}

QString TopicIndex::text(qsizetype row) const {
  return row >= 0 && row < topics_.size() ? topics_[row].text : QString();
}

int TopicIndex::number(qsizetype row) const {
  return row >= 0 && row < topics_.size() ? topics_[row].number : 0;
}

qsizetype TopicIndex::rowOfNumber(int number) const {
  for (qsizetype row = 0; row < topics_.size(); ++row)
    if (topics_[row].number == number) return row;
  return -1;
}

}  // namespace Vaskhelp
