// The levels of the topic list: a topic's level is in its indentation (the
// leading blanks and tabs of its text), so a topic has as sub-topics the
// rows after it that are indented deeper, up to the next row indented no
// deeper than it. An empty or blank row is no topic of its own: it stands at
// the top level, has no sub-topics and ends none. Rows are those of
// TopicIndex.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Vaskhelp {

class TopicOutline {
 public:
  TopicOutline() = default;
  explicit TopicOutline(const QStringList& texts);

  qsizetype size() const { return rows_.size(); }
  // The leading blanks and tabs of a row's text (a tab counts as one).
  int indentation(qsizetype row) const;
  // The row's parent, or -1 for a row at the top level.
  qsizetype parent(qsizetype row) const;
  bool hasChildren(qsizetype row) const;

  // Which rows the list shows. Without a filter: every row whose parents
  // are all expanded (collapsed: the rows folded up). With a filter: the rows
  // whose text holds it, letter case ignored, and their parents; folding
  // does not count then.
  QList<bool> shownRows(const QSet<qsizetype>& collapsed, const QString& filter) const;
  // The first row whose text holds the filter, or -1.
  qsizetype firstMatch(const QString& filter) const;

 private:
  struct Row {
    QString text;
    int indentation = 0;
    bool blank = true;
    qsizetype parent = -1;
    bool hasChildren = false;
  };
  bool matches(qsizetype row, const QString& filter) const;

  QList<Row> rows_;
};

}  // namespace Vaskhelp
