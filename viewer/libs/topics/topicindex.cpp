#include "topics/topicindex.h"

#include "util/lenientint.h"
#include "util/regularfile.h"
#include "util/textencoding.h"
#include "util/textlines.h"
#include "util/topicnames.h"

#include <QHash>

#include <utility>

namespace Vaskhelp {

namespace {

// A topic text as the numbers file is matched against it: without its
// indentation (leading spaces and tabs), letter case folded.
QString matchKey(QStringView text) {
  qsizetype start = 0;
  while (start < text.size() && (text[start] == u' ' || text[start] == u'\t')) ++start;
  return text.sliced(start).toString().toCaseFolded();
}

// The text up to its first NUL, decoded.
QString decodedUpToNul(QByteArrayView bytes) {
  if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) bytes.truncate(nul);
  return Util::decodeTextFile(bytes);
}

// Without the characters of code 32 or less around it, as topicAnchor trims.
QStringView trimmedText(QStringView text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && text[begin].unicode() <= 32) ++begin;
  while (end > begin && text[end - 1].unicode() <= 32) --end;
  return text.sliced(begin, end - begin);
}

}  // namespace

bool TopicIndex::loadIndex(const QString& path) {
  const std::optional<QByteArray> text = Util::readRegularFile(path);
  if (!text) return false;
  readIndex(*text);
  return true;
}

void TopicIndex::readIndex(QByteArrayView text) {
  QList<Topic> topics;
  QString keptAnchor;  // of the last ";#" line, for the next topic
  for (const QString& line : Util::textLines(decodedUpToNul(text))) {
    if (line.startsWith(u';')) {
      if (line.startsWith(u";#") && line.size() > 2) keptAnchor = line.sliced(2);
      continue;
    }
    if (!keptAnchor.isEmpty()) {
      topics.append(Topic{line, std::exchange(keptAnchor, QString()), 0});
    } else {
      QString shown = Util::decodeAnchorReferences(line);
      QString anchor = Util::topicAnchor(shown);
      topics.append(Topic{std::move(shown), std::move(anchor), 0});
    }
  }
  topics_ = std::move(topics);
}

void TopicIndex::loadNumbers(const QString& path) {
  if (const std::optional<QByteArray> text = Util::readRegularFile(path)) readNumbers(*text);
}

void TopicIndex::readNumbers(QByteArrayView text) {
  QHash<QString, qsizetype> firstRow;  // by matchKey
  for (qsizetype row = topics_.size() - 1; row >= 0; --row) firstRow.insert(matchKey(topics_[row].text), row);
  for (const QString& line : Util::textLines(decodedUpToNul(text), Util::maximumLineLength)) {
    if (line.startsWith(u';')) continue;
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) continue;
    const int number = Util::parseInt(QStringView(line).sliced(equals + 1).left(maximumNumberLength));
    const QString key = line.left(equals);
    auto found = firstRow.constFind(matchKey(key));
    if (found == firstRow.constEnd()) found = firstRow.constFind(matchKey(Util::decodeAnchorReferences(key)));
    if (found != firstRow.constEnd()) topics_[found.value()].number = number;
  }
}

QStringList TopicIndex::texts() const {
  QStringList result;
  result.reserve(topics_.size());
  for (const Topic& topic : topics_) result.append(topic.text);
  return result;
}

QString TopicIndex::anchor(qsizetype row) const {
  return row >= 0 && row < topics_.size() ? topics_[row].anchor : QString();
}

QString TopicIndex::anchorOfText(const QString& topicText) const {
  const QStringView asked = trimmedText(topicText);
  // An empty text asks for the top of the help file, never for an empty
  // topic line's anchor.
  if (asked.isEmpty()) return QString();
  for (const Topic& topic : topics_)
    if (trimmedText(topic.text) == asked) return topic.anchor;
  return Util::topicAnchor(topicText);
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
