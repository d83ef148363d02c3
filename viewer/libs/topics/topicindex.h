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
  // Replaces the topics by the lines of an index text: split at CR, LF or
  // CR LF (a NUL byte ends the text, a line break at the very end adds no
  // line), lines beginning with ';' left out, empty lines kept. Every topic's
  // number is 0.
  void readIndex(QByteArrayView text);

  // Numbers the topics from the topic numbers file (readNumbers), when it is
  // a regular file that can be read (its first 16 MB at most); otherwise the
  // numbers stay as they are.
  void loadNumbers(const QString& path);
  // Numbers the topics from a numbers text (a NUL byte ends it): lines
  // "topic text=number" ended by CR (see Util::readTextLine), comments
  // beginning with ';'. The text before the first '=' is matched whole,
  // ignoring case and leading blanks (spaces, tabs) on both sides, so with
  // or without a topic's indentation, against the first topic with that
  // text; the last line naming a topic wins. A line that matches no topic
  // is ignored.
  void readNumbers(QByteArrayView text);

  qsizetype size() const { return topics_.size(); }
  QStringList texts() const;
  QString text(qsizetype row) const;
  // The topic number of a row; 0 when it has none or there is no such row.
  int number(qsizetype row) const;
  // The first row whose topic number is the given one, or -1.
  qsizetype rowOfNumber(int number) const;

 private:
  struct Topic {
    QString text;
    int number = 0;
  };
  QList<Topic> topics_;
};

}  // namespace Vaskhelp
