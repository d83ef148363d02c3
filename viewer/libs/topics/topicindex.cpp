#include "topics/topicindex.h"

#include "util/lenientint.h"
#include "util/textlines.h"

#include <QFile>
#include <QHash>

namespace Vaskhelp {

bool TopicIndex::loadIndex(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QByteArray text = file.readAll();
  if (file.error() != QFileDevice::NoError) return false;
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
  return true;
}

void TopicIndex::loadNumbers(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  QHash<QString, qsizetype> firstRow;  // by case-folded text
  for (qsizetype row = topics_.size() - 1; row >= 0; --row) firstRow.insert(topics_[row].text.toCaseFolded(), row);
  QByteArray line;
  while (Util::readTextLine(file, line)) {
    if (Util::charAt(line, 1) == ';') continue;
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) continue;
    const int number = Util::parseInt(QString::fromLocal8Bit(line.mid(equals + 1, maximumNumberLength)));
    const auto found = firstRow.constFind(QString::fromLocal8Bit(line.left(equals)).toCaseFolded());
    if (found != firstRow.constEnd()) topics_[found.value()].number = number;
  }
}

QStringList TopicIndex::texts() const {
  QStringList result;
  result.reserve(topics_.size());
  for (const Topic& topic : topics_) result.append(topic.text);
  return result;
}

QString TopicIndex::text(qsizetype row) const { return row >= 0 && row < topics_.size() ? topics_[row].text : QString(); }

int TopicIndex::number(qsizetype row) const { return row >= 0 && row < topics_.size() ? topics_[row].number : 0; }

qsizetype TopicIndex::rowOfNumber(int number) const {
  for (qsizetype row = 0; row < topics_.size(); ++row)
    if (topics_[row].number == number) return row;
  return -1;
}

}  // namespace Vaskhelp
