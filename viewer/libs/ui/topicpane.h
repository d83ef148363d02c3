// The left pane of the window: the topic filter box above the topic list.
// The list holds every topic of the index, one row each, as TopicIndex
// numbers them; the levels of the topics (TopicOutline) fold: a topic with
// sub-topics has an arrow before its text that collapses and expands them
// (a click on it, or Left and Right in the list). Text in the filter box
// shows only the topics that hold it, letter case ignored, with their
// parents; Enter there shows the first, Esc clears it, Down goes to the
// list. Rows left out are hidden, never removed.
#pragma once

#include "topics/topicoutline.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;

namespace Vaskhelp {

class TopicPane : public QWidget {
  Q_OBJECT

 public:
  // The width of a topic's arrow, and of one level of indentation (two
  // blanks of the index).
  static constexpr int arrowWidth = 12;

  explicit TopicPane(QWidget* parent = nullptr);

  QListWidget* list() const { return list_; }
  QLineEdit* filterEdit() const { return filterEdit_; }
  const TopicOutline& outline() const { return outline_; }

  // Replaces the topics; every level expanded, the filter kept.
  void setTopics(const QStringList& texts);
  // Takes the focus to the filter box with its text selected.
  void focusFilter();

  bool isExpanded(int row) const { return !collapsed_.contains(row); }
  // Text in the filter box leaves out topics: folding has no say then, and
  // the arrows are not shown.
  bool isFiltering() const;
  // Folds a topic's sub-topics away, or shows them; rows without any are
  // left alone.
  void setExpanded(int row, bool expanded);
  // Expands the parents of a row, so that it shows unless the filter leaves
  // it out.
  void reveal(int row);
  // Where a row's arrow is drawn, in the list's viewport; empty for a row
  // without sub-topics or one not shown, and while filtering.
  QRect arrowRect(int row) const;

 signals:
  // Enter in the filter box: the row of the first topic that holds it.
  void topicChosen(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyRows();
  void updateItemDescription(int row);
  bool handleListKey(int key);
  bool handleFilterKey(int key);

  QLineEdit* filterEdit_ = nullptr;  // Edit_filter
  QListWidget* list_ = nullptr;      // ListBox1
  TopicOutline outline_;
  QSet<qsizetype> collapsed_;
};

}  // namespace Vaskhelp
