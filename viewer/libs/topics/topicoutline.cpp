/*
 * Builds a tree from indented texts in one pass: each row stores its parent as a row number, which
 * is smaller than its own. Folding and filtering then follow these parent links upwards. Only the
 * constructor fills the rows; the queries read them.
 */
#include "topics/topicoutline.h"

#include <utility>

namespace Vaskhelp {

TopicOutline::TopicOutline(const QStringList& texts) {
  rows_.reserve(texts.size());
  // The rows above that can still take sub-topics, innermost last.
  QList<qsizetype> open;
  for (const QString& text : texts) {
    Row row;
    row.text = text;
    while (row.indentation < text.size() && (text[row.indentation] == u' ' || text[row.indentation] == u'\t'))
      ++row.indentation;
    row.blank = row.indentation == text.size();
    // A blank row leaves the stack alone: in "One", "", "  Two" the last row still gets parent 0.
    if (!row.blank) {
      while (!open.isEmpty() && rows_[open.last()].indentation >= row.indentation) open.removeLast();
      // Indentations 0, 2, 4, 2: the last row has popped rows 2 and 1, so its parent is 0.
      row.parent = open.isEmpty() ? -1 : open.last();
      if (row.parent >= 0) rows_[row.parent].hasChildren = true;
      open.append(rows_.size());
    }
    rows_.append(std::move(row));
  }
}

int TopicOutline::indentation(qsizetype row) const {
  return row >= 0 && row < rows_.size() ? rows_[row].indentation : 0;
}

qsizetype TopicOutline::parent(qsizetype row) const {
  return row >= 0 && row < rows_.size() ? rows_[row].parent : -1;
}

bool TopicOutline::hasChildren(qsizetype row) const {
  return row >= 0 && row < rows_.size() && rows_[row].hasChildren;
}

// Expects a valid row and a filter already trimmed by the caller.
bool TopicOutline::matches(qsizetype row, const QString& filter) const {
  return !rows_[row].blank && rows_[row].text.contains(filter, Qt::CaseInsensitive);
}

QList<bool> TopicOutline::shownRows(const QSet<qsizetype>& collapsed, const QString& filter) const {
  QList<bool> shown(rows_.size(), false);
  const QString wanted = filter.trimmed();
  if (wanted.isEmpty()) {
    // Parents come before their rows.
    for (qsizetype row = 0; row < rows_.size(); ++row) {
      const qsizetype up = rows_[row].parent;
      // A fold passes down through shown[up]: with only row 0 collapsed, its grandchildren vanish
      // too.
      shown[row] = up < 0 || (shown[up] && !collapsed.contains(up));
    }
    return shown;
  }
  // The climb stops at a row already shown, because its parents were marked along with it.
  for (qsizetype row = 0; row < rows_.size(); ++row)
    if (matches(row, wanted))
      for (qsizetype up = row; up >= 0 && !shown[up]; up = rows_[up].parent) shown[up] = true;
  return shown;
}

qsizetype TopicOutline::firstMatch(const QString& filter) const {
  const QString wanted = filter.trimmed();
  if (wanted.isEmpty()) return -1;
  for (qsizetype row = 0; row < rows_.size(); ++row)
    if (matches(row, wanted)) return row;
  return -1;
}

}  // namespace Vaskhelp
