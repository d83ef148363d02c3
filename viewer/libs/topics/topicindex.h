// The topic list of the viewer: the topics of the help index file, numbered
// from the topic numbers file.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace Vaskhelp {

class TopicIndex {
 public:
  // A numbers line's value is read from at most this many characters.
  static constexpr qsizetype maximumNumberLength = 5000;

  // Replaces the topics by the lines of the help index file (readIndex),
  // read as Util::readRegularFile reads it: a regular file, its first 16 MB
  // at most. False, the topics kept as they were, when the file cannot be
  // opened or read, or is no regular file (a folder, a FIFO, a device).
  bool loadIndex(const QString& path);
  // Replaces the topics by the lines of an index text (a NUL byte ends it),
  // decoded by Util::decodeTextFile and split by Util::textLines: every line
  // a topic, empty lines included, except comment lines beginning with ';'.
  // A comment line ";#name" gives the next topic line its anchor, name as
  // written; the text of such a topic is shown as written. Any other topic
  // text has its character references decoded (as the browser decodes the
  // anchor name the text was made from) and the anchor Util::topicAnchor
  // of that text. Every topic's number is 0.
  void readIndex(QByteArrayView text);

  // Numbers the topics from the topic numbers file (readNumbers), when it is
  // a regular file that can be read (its first 16 MB at most); otherwise the
  // numbers stay as they are.
  void loadNumbers(const QString& path);
  // Numbers the topics from a numbers text (a NUL byte ends it), decoded by
  // Util::decodeTextFile and split by Util::textLines into lines of at most
  // Util::maximumLineLength characters: lines "topic text=number",
  // comments beginning with ';'. The text before the first '=' is matched
  // whole against the topic texts as shown, ignoring case and leading
  // blanks (spaces, tabs) on both sides, so with or without a topic's
  // indentation, the first topic with that text; a text that matches none
  // is matched again with its character references decoded. The last line
  // naming a topic wins; a line that matches no topic is ignored.
  void readNumbers(QByteArrayView text);

  qsizetype size() const { return topics_.size(); }
  QStringList texts() const;
  // The anchor name a row's topic is shown at; empty when there is no such
  // row.
  QString anchor(qsizetype row) const;
  // The anchor name of a topic text a host asks for: the anchor of the first
  // topic whose text, trimmed, is the request trimmed (trimmed as by
  // Util::topicAnchor); of any other text Util::topicAnchor.
  QString anchorOfText(const QString& topicText) const;
  // The topic number of a row; 0 when it has none or there is no such row.
  int number(qsizetype row) const;
  // The first row whose topic number is the given one, or -1.
  qsizetype rowOfNumber(int number) const;

 private:
  struct Topic {
    QString text;
    QString anchor;
    int number = 0;
  };
  QList<Topic> topics_;
};

}  // namespace Vaskhelp
